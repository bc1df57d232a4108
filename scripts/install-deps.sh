#!/usr/bin/env bash
# Installs every Debian package Morvel needs to build, test and run. Idempotent: packages that
# are already present are skipped, and nothing is done when all of them are there.
# Usage: scripts/install-deps.sh [--bench]   (--bench adds the peer highlighters for bench/compare.sh)
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    qt6-base-dev libqscintilla2-qt6-dev libgl-dev
    libsqlite3-dev libsodium-dev libcurl4-openssl-dev
    fonts-liberation2 fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-pyftpdlib python3-openssl openssl poppler-utils
    clang libclang-rt-14-dev
    xvfb xauth imagemagick
)
if [[ "${1:-}" == "--bench" ]]; then
    packages+=(python3-pygments source-highlight highlight hyperfine)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
