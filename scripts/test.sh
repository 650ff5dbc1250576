#!/usr/bin/env bash
# Sets up, checks the formatting and the layering, builds and runs every test, builds the
# libraries without Qt as another project would; then the tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the ternary tests with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh
scripts/check-layering.sh
jobs=$(nproc)

# Where the set-up got a CUPS PDF printer going as the default, the printing test must run
# rather than skip.
default_printer=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
if [[ -n $default_printer ]] && lpstat -v "$default_printer" 2>/dev/null | grep -q 'cups-pdf:/'; then
    export PD_REQUIRE_PRINTER=1
fi

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

# The libraries need no Qt: another project takes them with add_subdirectory(), with Qt hidden
# from it, and draws both controls.
cmake -S tests/consumer -B build/consumer -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
cmake --build build/consumer -j"$jobs"
build/consumer/pd_consumer

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPD_SANITIZE=ON -DPD_BUILD_BENCH=OFF
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

# The ternary control's isotherm job shares its rows with helper threads: ThreadSanitizer over
# the ternary tests only, which keeps the pass short. The soak is left out there: it is a long
# run of single-threaded events (minutes under this sanitizer) that the other two builds run.
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DPD_SANITIZE_THREAD=ON -DPD_BUILD_APP=OFF \
    -DPD_BUILD_BENCH=OFF
cmake --build build/tsan -j"$jobs" -t test_pd3c
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/test_pd3c --gtest_filter='-Soak.*'
