# Azurite is the blob store that the signed-URL client is tested against. Expects common.sh.

azurite_version=3.35.0
azurite_folder=$root/build/azurite-$azurite_version

# The tests that need it then skip themselves, which is no outcome for CI.
do_without_azurite() {
    if [ -n "${CI:-}" ]; then
        say "$1"
        exit 1
    fi
    say "$1 The tests against it will be skipped."
}

install_azurite() {
    [ ! -f "$azurite_folder/installed" ] || return 0
    command -v npm >/dev/null || install_missing nodejs npm
    say "Installing Azurite $azurite_version."
    mkdir -p "$azurite_folder"
    if npm install --prefix "$azurite_folder" --no-audit --no-fund --no-package-lock --ignore-scripts \
        --loglevel=error "azurite@$azurite_version" >&2; then
        touch "$azurite_folder/installed"
    else
        do_without_azurite "Azurite could not be installed."
    fi
}

# Runs it on a free port, with an account made for this run, until the calling script ends.
start_azurite() {
    [ -f "$azurite_folder/installed" ] || return 0
    # A log for each run, so that runs side by side each read their own address.
    local log=$azurite_folder/log-$$ account=glimmerax key address
    key=$(head -c 32 /dev/urandom | base64)
    : >"$log"
    AZURITE_ACCOUNTS=$account:$key "$azurite_folder/node_modules/.bin/azurite-blob" --blobHost 127.0.0.1 --blobPort 0 \
        --inMemoryPersistence --disableTelemetry --skipApiVersionCheck --silent >>"$log" 2>&1 &
    azurite_process=$!
    trap 'kill "$azurite_process" 2>/dev/null || true' EXIT

    for _ in $(seq 600); do
        address=$(sed -n 's/.*successfully listens on //p' "$log")
        if [ -n "$address" ]; then
            export GLIMMERAX_AZURITE_URL=$address/$account GLIMMERAX_AZURITE_KEY=$key
            return
        fi
        kill -0 "$azurite_process" 2>/dev/null || break
        sleep 0.1
    done
    do_without_azurite "Azurite did not start on Node $(node --version): see $log."
}
