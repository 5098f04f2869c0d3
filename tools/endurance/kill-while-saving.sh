#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays and saves, and checks after each kill that the next
# start reaches the title page with every star that the save file held before. Lanes run side by side, each on its
# own data folder.
#
#   kill-while-saving.sh [--host HOST] [--services FILE] PROGRAM [KILLS=500] [LANES=4] [SEED=1]
#
# PROGRAM is glimmerax-endurance of the release build. Under a host (account or family), the game signs in and
# synchronises as it plays, in the account host's offline mode or the family host's stub environment unless the
# services file names the servers; after each kill the next start must also be signed in as the user whose session
# had been saved, or cleanly signed out. A start that finds a file damaged is a fault too. Prints one line per fault
# and a summary; fails on any fault. The same seed kills at the same moments, so that a fault can be seen again.
set -euo pipefail
options=()
while [ $# -gt 0 ]; do
    case $1 in
    --host) options+=(--host "${2:?--host needs a value}") ;;
    --services) options+=(--services "$(readlink -f "${2:?--services needs a value}")") ;;
    *) break ;;
    esac
    shift 2
done
program=$(readlink -f "${1:?give the path of glimmerax-endurance}")
kills=${2:-500}
lanes=${3:-4}
seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every sync is slowed down, so that many kills fall in the middle of a save.
clang++-19 -shared -fPIC -O1 -o "$work/slow_disk.so" "$(dirname "$(readlink -f "$0")")/slow_disk.cpp" -ldl

# What the program says of a file or stored record that it cannot read.
damage='damaged|cannot be read|could not be read|failed to parse|deserialization'

lane() {
    local number=$1 count=$2 data=$work/data$1 written=0 faults=0 midSave=0 signedOut=0 user= delay last result
    local stars now
    RANDOM=$((seed * 100 + number))
    # Against the services, each lane signs in a pupil of its own.
    export ENDURANCE_LANE=$number
    mkdir -p "$data"
    for ((kill = 1; kill <= count; kill++)); do
        touch "$work/start$number"
        LD_PRELOAD=$work/slow_disk.so "$program" play "${options[@]}" "$data" >"$work/play$number.log" 2>&1 &
        local pid=$!
        # Between 0.2 and 6 seconds: from the start-up's first saves to a few levels won.
        delay=$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.2 + r / 32768 * 5.8 }')
        sleep "$delay"
        if ! kill -9 "$pid" 2>/dev/null; then
            echo "lane $number, kill $kill after ${delay}s: the game stopped by itself:" \
                "$(grep -v '^won \|^written ' "$work/play$number.log" | tail -n 3)"
            faults=$((faults + 1))
        fi
        wait "$pid" 2>/dev/null || true
        # A draft of this run left beside a file shows that the kill came in the middle of writing it.
        if [ -n "$(find "$data" -name '*.tmp' -newer "$work/start$number" -print -quit)" ]; then
            midSave=$((midSave + 1))
        fi
        last=$(sed -n 's/^written //p' "$work/play$number.log" | tail -n 1)
        if [ -n "$last" ] && [ "$last" -gt "$written" ]; then written=$last; fi
        now=$(sed -n 's/^user //p' "$work/play$number.log" | tail -n 1)
        if [ -n "$now" ]; then user=$now; fi
        if ! result=$("$program" check "${options[@]}" "$data" 2>&1); then
            echo "lane $number, kill $kill after ${delay}s: the next start fails: $(tail -n 3 <<<"$result")"
            faults=$((faults + 1))
            continue
        fi
        if grep -qiE "$damage" <<<"$result"; then
            echo "lane $number, kill $kill after ${delay}s: the next start finds a damaged file:" \
                "$(grep -iE "$damage" <<<"$result" | head -n 3)"
            faults=$((faults + 1))
        fi
        now=$(sed -n 's/^user //p' <<<"$result")
        if [ "$now" = none ]; then
            signedOut=$((signedOut + 1))
        elif [ -n "$now" ] && [ -n "$user" ] && [ "$now" != "$user" ]; then
            echo "lane $number, kill $kill after ${delay}s: signed in as $now, but the session of $user was saved"
            faults=$((faults + 1))
        fi
        # The check signs a signed-out user in again, as the next play would.
        stars=$(sed -n 's/^stars //p' <<<"$result")
        if [ "$stars" -lt "$written" ]; then
            echo "lane $number, kill $kill after ${delay}s: $stars stars, but $written had been written"
            faults=$((faults + 1))
        fi
        if [ "$stars" -gt "$written" ]; then written=$stars; fi
    done
    local host=
    [ -z "$user" ] || host=", $signedOut starts signed out"
    echo "lane $number: $count kills, $midSave of them while a file was being written, $faults faults," \
        "$written stars at the end$host" >"$work/summary$number"
}

started=$SECONDS
for ((number = 1; number <= lanes; number++)); do
    lane "$number" $(((kills + lanes - number) / lanes)) &
done
wait
cat "$work"/summary*
echo "$kills kills in $((SECONDS - started)) s"
! grep -qv ' 0 faults' "$work"/summary*
