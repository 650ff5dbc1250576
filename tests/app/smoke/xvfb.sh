# Sourced by the smoke tests: starts a private X server on a display number that no server
# holds, exports DISPLAY for it, and stops it (and pdview, once the script sets pdview_pid) when
# the script ends. pdview keeps its settings (the recent files) in a folder of its own for the
# run, not in the user's. A script may set xvfb_screen (WIDTHxHEIGHTxDEPTH) before sourcing it.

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

# The server picks a free display number itself and writes it once it accepts clients, so two
# runs at the same time never race for one.
display_file=$XDG_CONFIG_HOME/display
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${xvfb_screen:-1280x1024x24}" 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
display=:$(head -n 1 "$display_file")
if [[ $display == : ]]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=$display QT_QPA_PLATFORM=xcb
