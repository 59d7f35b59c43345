#!/usr/bin/env bash
# Runs a command on an X server of its own with openbox managing its screen,
# as an operator's desktop has: a window manager decides the stacking and the
# focus of top-level windows (boxes over a backdrop, tips, pop-ups).
#   with-window-manager.sh program [arguments...]
# Xvfb picks a free display number itself (-displayfd), so tests started side
# by side never race for one. Exits with the program's status.
set -uo pipefail

screen="${TAVRIN_WM_SCREEN:-1280x1024x24}"
work="$(mktemp -d)"
server=0
manager=0

stop_desktop() {
    [ "$manager" -gt 0 ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ "$server" -gt 0 ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    manager=0
    server=0
}
finish() {
    stop_desktop
    rm -rf "$work"
}
trap finish EXIT

# Waits up to 30 s for a test to come true, checking every 50 ms.
await() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

start_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
    server=$!
    display_known() { grep -q '^[0-9][0-9]*$' "$work/display"; }
    if ! await display_known; then
        echo "with-window-manager: Xvfb did not start" >&2
        cat "$work/server.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
}

start_manager() {
    openbox --sm-disable >"$work/manager.log" 2>&1 &
    manager=$!
    # openbox names itself on the root window once it manages the screen.
    manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    if ! await manager_runs; then
        echo "with-window-manager: openbox did not take the screen $DISPLAY" >&2
        cat "$work/manager.log" >&2
        return 1
    fi
}

# A server started while another run on the machine sets its own up has
# been seen to refuse openbox once; a fresh server then works, so the desktop
# gets three tries before the test is given up.
started=0
for attempt in 1 2 3; do
    if start_server && start_manager; then
        started=1
        break
    fi
    stop_desktop
    echo "with-window-manager: attempt $attempt failed, starting a fresh server" >&2
done
[ "$started" -eq 1 ] || exit 1

# The program runs in the background so that a signal (a test time-out)
# reaches it and the X server and window manager go with it.
child=0
stop_child() { [ "$child" -gt 0 ] && kill -TERM "$child" 2>/dev/null; }
trap stop_child TERM INT
"$@" &
child=$!
status=0
wait "$child" || status=$?
while kill -0 "$child" 2>/dev/null; do
    wait "$child" || status=$?
done
exit "$status"
