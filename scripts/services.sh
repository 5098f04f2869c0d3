# The authorization server and the stand-in that the hosts sign in against, with the browser tests' driver: the
# packages of tools/services, as its lock file names them. Expects common.sh.

services_folder=$root/tools/services

install_services() {
    local stamp=$services_folder/node_modules/.installed
    if [ -f "$stamp" ] && [ ! "$services_folder/package-lock.json" -nt "$stamp" ]; then
        return 0
    fi
    command -v npm >/dev/null || install_missing nodejs npm
    say "Installing the packages of the services."
    # No package's install script runs: none of these needs one.
    (cd "$services_folder" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2)
    touch "$stamp"
}
