#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the viewer.
# Quick when everything is there: it only calls the package manager for missing packages and
# generates the test locale only when it is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libxcb1-dev
    libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
    googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
    xvfb xauth xdotool
    clang-format locales python3-jsonschema
    cups cups-client printer-driver-cups-pdf poppler-utils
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

# The printing test prints through CUPS to a PDF printer and reads the page back. Start the CUPS
# scheduler when it is not running, and when the system has no default printer, add a PDF
# printer (cups-pdf, writing to ~/PDF) and make it the default. Its PostScript is made with
# pdftocairo, which keeps the text of a page as text.
# `lpstat -r` exits with 0 whether or not the scheduler runs, so its answer is read instead.
scheduler_running() { [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]]; }
if ! scheduler_running; then
    echo "Starting the CUPS scheduler"
    "${sudo[@]}" /usr/sbin/cupsd || true
    for _ in $(seq 50); do
        scheduler_running && break
        sleep 0.2
    done
fi
# A machine whose CUPS cannot be set up still builds and tests: the printing test then skips.
if scheduler_running && ! lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
    echo "Adding the PDF printer and making it the default"
    if ! { "${sudo[@]}" lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo && "${sudo[@]}" lpadmin -d PDF; }; then
        echo "warning: could not add the PDF printer; the printing test will be skipped" >&2
    fi
fi
