#!/usr/bin/env bash
# Runs pdview on a private X server with a ternary diagram file named on the command line, and
# checks on screenshots that the window names the file and shows the diagram with its isotherms;
# that choosing the finest calculation grid (the isotherms page of the option panel, clicked
# with xdotool) computes them again with a progress bar under the diagram that moves and goes
# away at the end; and that the readout table follows the pointer over the triangle.
# Usage: ternary-smoke.sh PDVIEW SCREEN_CHECK DIAGRAM.json SCREENSHOT-PREFIX
set -euo pipefail

pdview=$1
screen_check=$2
diagram=$3
prefix=$4

source "$(dirname "$0")/xvfb.sh"
# The altitude method, the slowest, so that the finest grid takes long enough for the progress
# bar to be seen moving; the triangulation the view starts with is done in a moment.
slow=$XDG_CONFIG_HOME/$(basename "$diagram")
python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
d.setdefault("display", {})["temperatureMethod"] = "altitude"
json.dump(d, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False, indent=1)' "$diagram" "$slow"
diagram=$slow
"$pdview" "$diagram" &
pdview_pid=$!

# Where things are on the 1280 x 1024 screen, with the window maximized and the panel shown.
plot_region=(230 30 1040 950)
bar_region=(230 995 1040 30)    # the progress bar's strip under the diagram
table_region=(850 140 420 260)  # the readout table beside the triangle
isotherms_tab=(108 62)
finest_grid=(152 281)
inside_triangle=(560 560 780 700)

name=$(basename "$diagram")
window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "${name//./\\.}" 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    if ! kill -0 "$pdview_pid" 2>/dev/null; then
        echo "pdview ended early" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ -z $window ]]; then
    echo "no window names $name" >&2
    exit 1
fi

shot() { "$screen_check" --shot "$1"; }
# "HASH ISOTHERM-PIXELS" of a region of a screenshot.
region() { "$screen_check" --region "$@" 2>/dev/null; }

# Waits up to $2 seconds until two screenshots a moment apart show the same plot and no progress
# bar. The limit is in time, not in screenshots: a sanitized build on a busy machine takes minutes
# for the finest grid, and a screenshot takes longer there too.
settle() {
    local last= now deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        shot "$1"
        now=$(region "${plot_region[@]}" "$1")
        if [[ $now == "$last" && $(region "${bar_region[@]}" "$1") == "$idle_bar" ]]; then
            return 0
        fi
        last=$now
        sleep 0.5
    done
    echo "the diagram did not settle (screenshot: $1)" >&2
    return 1
}

# The bar's strip before anything is computed: the splash has gone, the face colour shows.
sleep 2
shot "$prefix-start.png"
idle_bar=$(region "${bar_region[@]}" "$prefix-start.png")
settle "$prefix-settled.png" 120
read -r _ olive < <(region "${plot_region[@]}" "$prefix-settled.png")
if ((olive < 500)); then
    echo "no isotherms on the diagram: $olive olive pixels (screenshot: $prefix-settled.png)" >&2
    exit 1
fi
echo "the window names $name and shows the diagram with isotherms ($olive olive pixels)"

xdotool mousemove "${isotherms_tab[@]}" click 1 sleep 0.5 mousemove "${finest_grid[@]}" click 1
declare -A states=()
shots=0
for i in $(seq 200); do
    shot "$prefix-progress.png"
    bar=$(region "${bar_region[@]}" "$prefix-progress.png")
    if [[ $bar == "$idle_bar" ]]; then
        ((${#states[@]} > 0)) && break
    elif [[ -z ${states[$bar]:-} ]]; then
        states[$bar]=1
        cp "$prefix-progress.png" "$prefix-progress-$((++shots)).png"
    fi
done
if ((${#states[@]} < 2)); then
    echo "the progress bar showed ${#states[@]} states, not a moving bar (screenshots: $prefix-progress-*.png)" >&2
    exit 1
fi
settle "$prefix-finest.png" 400
echo "the progress bar moved through ${#states[@]} states and went away (screenshots: $prefix-progress-*.png)"

xdotool mousemove "${inside_triangle[0]}" "${inside_triangle[1]}" sleep 0.5
shot "$prefix-pointer-1.png"
xdotool mousemove "${inside_triangle[2]}" "${inside_triangle[3]}" sleep 0.5
shot "$prefix-pointer-2.png"
none=$(region "${table_region[@]}" "$prefix-finest.png")
first=$(region "${table_region[@]}" "$prefix-pointer-1.png")
second=$(region "${table_region[@]}" "$prefix-pointer-2.png")
if [[ $first == "$none" || $second == "$first" ]]; then
    echo "the readout did not follow the pointer (screenshots: $prefix-pointer-1.png, -2.png)" >&2
    exit 1
fi
echo "the readout follows the pointer (screenshots: $prefix-pointer-1.png, $prefix-pointer-2.png)"
