#!/usr/bin/env bash
# Runs pdview at QT_SCALE_FACTOR=2 on a private X server of twice the usual size (so that its
# logical screen is the usual 1280 x 1024) and checks on a screenshot that the diagram is drawn at
# the device's resolution, not at the logical one and doubled (pdview_screen_check --blocks
# states the measure).
# Usage: hidpi-smoke.sh PDVIEW SCREEN_CHECK SCREENSHOT.png
set -euo pipefail

pdview=$1
screen_check=$2
screenshot=$3

xvfb_screen=2560x2048x24
source "$(dirname "$0")/xvfb.sh"
QT_SCALE_FACTOR=2 "$pdview" &
pdview_pid=$!

# The splash shows for about a second, then the main window opens; allow for slow machines.
for _ in $(seq 30); do
    sleep 1
    if ! kill -0 "$pdview_pid" 2>/dev/null; then
        echo "pdview ended early" >&2
        exit 1
    fi
    status=0
    result=$("$screen_check" --blocks "$screenshot") || status=$?
    case $status in
        0)
            echo "$result (screenshot: $screenshot)"
            exit 0
            ;;
        3)
            echo "the diagram is doubled, not drawn at the device's resolution: $result (screenshot: $screenshot)" >&2
            exit 1
            ;;
    esac
done
echo "pdview's diagram did not appear: $result (screenshot: $screenshot)" >&2
exit 1
