#!/usr/bin/env bash
# Runs a program at a real X display: a private Xvfb screen (TWK_X_SIZE, 800x600 unless given)
# with the openbox window manager, and the Qt programs on the xcb platform. Answers 77 (the test
# is skipped) when the X tools are missing.
set -u
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
size=${TWK_X_SIZE:-800x600}
work=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" &
xvfb=$!
wm=
read -r -t 20 number <"$work/display" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$number
export XDG_CONFIG_HOME=$work/config HOME=$work
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it has put its check window on the root.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
