#!/usr/bin/env bash
# Runs pdview on a private X server, where no window manager runs, and checks that its main window
# appears at once at the screen's full size, not first at its designed size; checks a screenshot
# of the main window; then drags a zoom rectangle over the plot with the mouse (xdotool), checks
# that the plot changed and the unit and order choices were disabled, clicks to zoom out and
# checks they are enabled again.
# Usage: smoke.sh PDVIEW SCREEN_CHECK SCREENSHOT.png
set -euo pipefail

pdview=$1
screen_check=$2
screenshot=$3

source "$(dirname "$0")/xvfb.sh"
"$pdview" &
pdview_pid=$!

# The main window's title ends with its version; the splash window has none. The window is
# looked for every 50 ms, so a first showing at another size would be caught.
first=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name 'Версия проекта' 2>/dev/null | head -1 || true)
    if [[ -n $window ]]; then
        first=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
        break
    fi
    if ! kill -0 "$pdview_pid" 2>/dev/null; then
        echo "pdview ended early" >&2
        exit 1
    fi
    sleep 0.05
done
if [[ $first != "WIDTH=1280 HEIGHT=1024 " ]]; then
    echo "the main window first showed as ${first:-nothing}, not over the whole 1280 x 1024 screen" >&2
    exit 1
fi

# The splash shows for about a second, then the main window opens; allow for slow machines.
result=
for _ in $(seq 30); do
    sleep 1
    if ! kill -0 "$pdview_pid" 2>/dev/null; then
        echo "pdview ended early" >&2
        exit 1
    fi
    if result=$("$screen_check" "$screenshot"); then
        echo "$result (screenshot: $screenshot)"
        break
    fi
    result="not found: $result"
done
if [[ $result == "not found: "* ]]; then
    echo "pdview's main window did not appear: $result (screenshot: $screenshot)" >&2
    exit 1
fi

# "... plot frame LEFT,TOP WIDTH x HEIGHT, ..."
read -r left top width height < <(sed -E 's/.*plot frame ([0-9]+),([0-9]+) ([0-9]+) x ([0-9]+).*/\1 \2 \3 \4/' <<<"$result")
x1=$((left + width * 33 / 100)); y1=$((top + height * 45 / 100))
x2=$((left + width * 38 / 100)); y2=$((top + height * 55 / 100))
zoomed=${screenshot%.png}-zoomed.png
unzoomed=${screenshot%.png}-unzoomed.png
xdotool mousemove "$x1" "$y1" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove "$(((x1 + x2) / 2))" "$(((y1 + y2) / 2))" sleep 0.2 mousemove "$x2" "$y2" sleep 0.2 \
    mouseup 1 sleep 1
"$screen_check" --zoomed-in "$screenshot" "$zoomed" || {
    echo "the drag did not zoom in (screenshot: $zoomed)" >&2
    exit 1
}
xdotool mousemove "$x1" "$y1" sleep 0.2 click 1 sleep 1
"$screen_check" --zoomed-out "$screenshot" "$unzoomed" || {
    echo "the click did not zoom out (screenshot: $unzoomed)" >&2
    exit 1
}
echo "zoomed in and out with the mouse (screenshots: $zoomed, $unzoomed)"
