# Sourced by the smoke tests: starts a private X server on the first display number from :95 on
# that no server holds, exports DISPLAY for it, and stops it (and pdview, once the script sets
# pdview_pid) when the script ends. pdview keeps its settings (the recent files) in a folder of
# its own for the run, not in the user's.

xvfb_pid=
pdview_pid=
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
cleanup() {
    local pid
    for pid in $pdview_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$XDG_CONFIG_HOME"
}
trap cleanup EXIT

display=
for n in $(seq 95 130); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$n ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [[ -e /tmp/.X11-unix/X$n ]]; then
        display=:$n
        break
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
if [[ -z $display ]]; then
    echo "no free display for Xvfb" >&2
    exit 1
fi
export DISPLAY=$display QT_QPA_PLATFORM=xcb
