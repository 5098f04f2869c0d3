#!/usr/bin/env bash
# Fills the disk under the game's data folder, and then makes the folder read-only, in the middle of play. Play must go
# on, the log must say that saving failed, and the save file must stay whole, as it was when the trouble began. Needs
# root, for a small tmpfs that can be filled and remounted read-only.
#
#   full-disk.sh PROGRAM
set -euo pipefail
program=$(readlink -f "${1:?give the path of glimmerax-endurance}")
work=$(mktemp -d)
disk=$work/disk
data=$disk/data
mkdir -p "$disk"
mount -t tmpfs -o size=8m tmpfs "$disk"
pid=
cleanup() {
    [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true
    umount "$disk" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

# Waits until the play log has so many lines of "won".
await_wins() {
    local log=$1 count=$2
    for ((second = 0; second < 120; second++)); do
        [ "$(grep -c '^won ' "$log" || true)" -ge "$count" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 1
    done
    return 1
}

# The stars of a copy of the data folder, read by a new start of the game.
stars_of_copy() {
    rm -rf "$work/copy"
    cp -a "$data" "$work/copy"
    "$program" check "$work/copy" | sed -n 's/^stars //p'
}

trouble() {
    local name=$1 make=$2 heal=$3 log=$work/$1.log before after
    "$program" play "$data" >"$log" 2>&1 &
    pid=$!
    await_wins "$log" 2 || fault "$name: the game does not win two levels before the trouble"
    eval "$make"
    local save=$data/data/profile_auto.json
    cp "$save" "$work/$name.before"
    before=$(stars_of_copy)
    local wins
    wins=$(grep -c '^won ' "$log")
    await_wins "$log" $((wins + 3)) || fault "$name: play stops: $(tail -n 5 "$log")"
    cmp -s "$save" "$work/$name.before" || fault "$name: the save file changed"
    after=$(stars_of_copy)
    [ "$after" = "$before" ] || fault "$name: the save file held $before stars, now $after"
    grep -iE '^(Warning|Error|Exception): .*(space|read-only)' "$log" | head -n 1 | sed "s/^/$name logs: /"
    grep -qiE '^(Warning|Error|Exception): .*(space|read-only)' "$log" || fault "$name: the log says nothing"
    local during=$(($(grep -c '^won ' "$log") - wins)) inode
    inode=$(stat -c %i "$save")
    eval "$heal"
    wins=$(grep -c '^won ' "$log")
    await_wins "$log" $((wins + 2)) || fault "$name: play stops after the disk is healed"
    [ "$(stat -c %i "$save")" != "$inode" ] || fault "$name: nothing is saved once the disk is healed"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "$name: play went on for $during levels; the save kept its $before stars, and saving resumed once healed"
}

trouble full "dd if=/dev/zero of=$disk/filler bs=64k 2>/dev/null || true" "rm -f $disk/filler"
trouble read-only "mount -o remount,ro $disk" "mount -o remount,rw $disk"
echo "after both: a new start finds $(stars_of_copy) stars"
[ "$faults" = 0 ]
