# Shared by ./run, ./check and .ci/run. Expects $root to name the top of the repository.

say() { printf '%s\n' "$*" >&2; }

# Installs what is missing of the given sections of packages.txt.
install_packages() {
    local wanted
    wanted=$(awk -v sections=" $* " '/^\[/ { gsub(/[][]/, ""); on = index(sections, " " $0 " "); next }
                                     on && NF && !/^#/' "$root/packages.txt")
    # shellcheck disable=SC2086
    install_missing $wanted
}

install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        say "This is not Debian: install the equivalents of packages.txt yourself."
        return
    fi
    local missing sudo=()
    missing=$(comm -23 <(printf '%s\n' "$@" | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0

    say "Installing the missing packages: ${missing//$'\n'/ }"
    if [ "$(id -u)" != 0 ]; then
        say "That needs administrator rights, so apt-get is run through sudo."
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update >&2
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends $missing >&2
}

# Builds a CMake preset, and says nothing when it is up to date.
build() {
    local folder=$root/build/$1
    if [ ! -f "$folder/build.ninja" ]; then
        say "Configuring the $1 build."
        cmake -S "$root" --preset "$1" --log-level=WARNING >&2
    fi
    ninja -C "$folder" | { grep --line-buffered -vE '^ninja: (Entering|no work)|Re-checking globbed' >&2 || true; }
}
