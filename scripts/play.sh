#!/usr/bin/env bash
# Installs what is missing, builds the release app and starts it; arguments go to zumbra.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zumbra
exec build/release/app/zumbra "$@"
