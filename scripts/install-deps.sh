#!/usr/bin/env bash
# Installs the Debian packages Zumbra builds, runs and tests with; only what is missing.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev libcurl4-openssl-dev libboost-dev libsqlite3-dev libsodium-dev libicu-dev
    libspdlog-dev libcli11-dev libcairo2-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
