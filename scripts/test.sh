#!/usr/bin/env bash
# Installs what is missing, builds the tests and runs them. With "asan", the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
