# Shared by the scripts of tools/roots. Expects common.sh and $root. Needs root rights: debootstrap, chroot and mount.

roots=$root/build/roots
tarball=$roots/bookworm-minbase.tgz
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
mounted=()
trap 'say "Failed at line $LINENO of $(basename "$0"): $BASH_COMMAND"' ERR

# A fresh minimal Debian 12 in $roots/NAME. The packages are downloaded once into a tarball that later roots reuse.
# With $keep true, a root that a kept run finished making is taken as it is: ready_root marks it so.
make_root() {
    local target=$roots/$1
    if ${keep:-false} && [ -f "$target/.ready" ]; then
        say "Taking the kept root $target."
        return
    fi
    install_missing debootstrap
    mkdir -p "$roots"
    remove_root "$1"
    if [ ! -f "$tarball" ]; then
        say "Downloading a minimal Debian 12."
        nice debootstrap --variant=minbase --make-tarball="$tarball.part" bookworm "$roots/download" "$mirror" >&2
        mv "$tarball.part" "$tarball"
    fi
    say "Making the root $target."
    nice debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$target" "$mirror" >&2
    cp /etc/resolv.conf "$target/etc/resolv.conf"
}

# What a program in the root needs of the machine: processes, devices and the X server's sockets. The root shares the
# machine's network, so that it reaches the services on 127.0.0.1.
mount_into() {
    local target=$roots/$1
    mkdir -p "$target/tmp/.X11-unix"
    # A machine behind a proxy that inspects TLS names the proxy's certificates for Node there; the root trusts them
    # too, or npm cannot install the packages of ./check.
    if [ -f "${NODE_EXTRA_CA_CERTS:-}" ]; then
        cp "$NODE_EXTRA_CA_CERTS" "$target/etc/node-extra-ca-certificates.crt"
    fi
    mount -t proc proc "$target/proc" && mounted+=("$target/proc")
    mount --bind /dev "$target/dev" && mounted+=("$target/dev")
    mount --bind /dev/pts "$target/dev/pts" && mounted+=("$target/dev/pts")
    # The X servers started later put their sockets here; a machine where none has run yet has no such folder.
    [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
    mount --bind /tmp/.X11-unix "$target/tmp/.X11-unix" && mounted+=("$target/tmp/.X11-unix")
}

unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}" || true; done
    mounted=()
trap 'say "Failed at line $LINENO of $(basename "$0"): $BASH_COMMAND"' ERR
}

ready_root() { touch "$roots/$1/.ready"; }

remove_root() {
    local target=$roots/$1
    [ -d "$target" ] || return 0
    if findmnt -rn -o TARGET | grep -q "^$target/"; then
        say "Something is still mounted in $target; it is left alone."
        return 1
    fi
    rm -rf --one-file-system "$target"
}

# As root inside the root.
in_root() {
    local target=$roots/$1
    shift
    chroot "$target" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 "$@"
}

# As the user "player" inside the root, on the display $DISPLAY. With --exec first, the shell becomes the command, so
# that a signal to a background start reaches the program.
as_player() {
    local replace=
    if [ "$1" = --exec ]; then
        replace=exec
        shift
    fi
    local target=$roots/$1
    shift
    $replace chroot --userspec=player:player "$target" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin \
        HOME=/home/player USER=player LANG=C.UTF-8 DISPLAY="${DISPLAY:-}" \
        ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/node-extra-ca-certificates.crt} "$@"
}

add_player() {
    in_root "$1" useradd --create-home --shell /bin/bash player
}

# An X server of its own, outside the root, on the first free display from $FIRST_DISPLAY (70); $DISPLAY names it.
start_display() {
    local number
    install_missing xvfb xdotool imagemagick
    for number in $(seq "${FIRST_DISPLAY:-70}" 99); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
    done
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    display_process=$!
    export DISPLAY=:$number
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$number" ] && return
        sleep 0.1
    done
    say "Xvfb did not start."
    return 1
}

stop_display() {
    [ -z "${display_process:-}" ] || kill "$display_process" 2>/dev/null || true
}

shows_a_picture() { (($(import -window root -format %k info: 2>/dev/null || echo 0) > 1000)); }

screenshot() { import -window root -crop 1024x768+0+0 +repage "$1"; }

# Runs a command until it succeeds, for so many seconds at most, while the process $watched lives.
within() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        if ((SECONDS >= end)) || ! kill -0 "$watched" 2>/dev/null; then return 1; fi
        sleep 0.2
    done
}

click() {
    xdotool mousemove "$1" "$2" click 1
    sleep "$3"
}
