#!/usr/bin/env bash
# Installs what is missing, builds the release app and starts it; arguments go to zumbra.
# A first argument --older starts zumbra-older, the older menu and table pair, instead.
set -euo pipefail
cd "$(dirname "$0")/.."
app=zumbra
if [ "${1:-}" = "--older" ]; then
    app=zumbra-older
    shift
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target "$app"
exec "build/release/app/$app" "$@"
