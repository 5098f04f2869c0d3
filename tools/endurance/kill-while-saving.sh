#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays and saves, and checks after each kill that the next
# start reaches the title page with every star that the save file held before. Lanes run side by side, each on its
# own data folder.
#
#   kill-while-saving.sh PROGRAM [KILLS=500] [LANES=4] [SEED=1]
#
# PROGRAM is glimmerax-endurance of the release build. Prints one line per fault and a summary; fails on any fault.
set -euo pipefail
program=$(readlink -f "${1:?give the path of glimmerax-endurance}")
kills=${2:-500}
lanes=${3:-4}
seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every sync is slowed down, so that many kills fall in the middle of a save.
clang++-19 -shared -fPIC -O1 -o "$work/slow_disk.so" "$(dirname "$(readlink -f "$0")")/slow_disk.cpp" -ldl

lane() {
    local number=$1 count=$2 data=$work/data$1 written=0 faults=0 midSave=0 delay last result stars
    RANDOM=$((seed * 100 + number))
    mkdir -p "$data"
    for ((kill = 1; kill <= count; kill++)); do
        touch "$work/start$number"
        LD_PRELOAD=$work/slow_disk.so "$program" play "$data" >"$work/play$number.log" 2>&1 &
        local pid=$!
        # Between 0.2 and 6 seconds: from the start-up's first saves to a few levels won.
        delay=$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.2 + r / 32768 * 5.8 }')
        sleep "$delay"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        # A draft of this run left beside a file shows that the kill came in the middle of writing it.
        if [ -n "$(find "$data" -name '*.tmp' -newer "$work/start$number" -print -quit)" ]; then
            midSave=$((midSave + 1))
        fi
        last=$(sed -n 's/^written //p' "$work/play$number.log" | tail -n 1)
        if [ -n "$last" ] && [ "$last" -gt "$written" ]; then written=$last; fi
        if ! result=$("$program" check "$data" 2>&1); then
            echo "lane $number, kill $kill after ${delay}s: the next start fails: $(tail -n 3 <<<"$result")"
            faults=$((faults + 1))
            continue
        fi
        stars=$(sed -n 's/^stars //p' <<<"$result")
        if [ "$stars" -lt "$written" ]; then
            echo "lane $number, kill $kill after ${delay}s: $stars stars, but $written had been written"
            faults=$((faults + 1))
        fi
        if [ "$stars" -gt "$written" ]; then written=$stars; fi
    done
    echo "lane $number: $count kills, $midSave of them while a file was being written, $faults faults," \
        "$written stars at the end" >"$work/summary$number"
}

for ((number = 1; number <= lanes; number++)); do
    lane "$number" $(((kills + lanes - number) / lanes)) &
done
wait
cat "$work"/summary*
! grep -qv ' 0 faults' "$work"/summary*
