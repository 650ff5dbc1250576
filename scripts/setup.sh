#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the viewer.
# Quick when everything is there: it only calls the package manager for missing packages.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
