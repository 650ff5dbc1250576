#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the viewer.
# Quick when everything is there: it only calls the package manager for missing packages and
# generates the test locale only when it is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
    libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool poppler-utils
    clang-format locales
)

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The formatting tests switch the C library to a locale with a decimal comma to show that the
# number formatting ignores it.
test_locale="de_DE.UTF-8 UTF-8"
if ! grep -qix 'de_DE\.utf8' <<<"$(locale -a 2>/dev/null)"; then
    echo "Generating the locale ${test_locale%% *}"
    if grep -qx "# *${test_locale}" /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i "s/^# *${test_locale}\$/${test_locale}/" /etc/locale.gen
    elif ! grep -qx "${test_locale}" /etc/locale.gen 2>/dev/null; then
        echo "${test_locale}" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen
fi
