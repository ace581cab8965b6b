#!/bin/sh
# Runs one command on an X display of its own. CTest runs GUI test processes side by side; on a
# shared display they take each other's input focus, move each other's pointer, overwrite each
# other's clipboard and destroy windows that the others are still asking the server about.
# Xvfb picks a free display number itself (-displayfd), so parallel starts cannot collide.
set -u

dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

tries=0
while [ ! -s "$dir/display" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 1000 ]; then
        echo "with-private-display: Xvfb did not start" >&2
        cat "$dir/server.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.01
done

DISPLAY=":$(head -n 1 "$dir/display")" "$@"
