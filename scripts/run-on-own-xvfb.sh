#!/usr/bin/env bash
# Test launcher of the GUI tests: starts a private Xvfb server, runs the command with DISPLAY set
# to it, then stops the server and returns the command's exit code. Each GUI test process thus has
# a display of its own, so tests running side by side never share its focus or active window.
# CTest calls it through the test targets' CROSSCOMPILING_EMULATOR property (see the root
# CMakeLists.txt). Without Xvfb installed the command runs on the current display.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then exec "$@"; fi
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -s "$work/display" ]; then
  DISPLAY=":$(head -n1 "$work/display")" "$@"
  rc=$?
else
  echo "run-on-own-xvfb: Xvfb did not start; using DISPLAY=${DISPLAY:-}" >&2
  "$@"
  rc=$?
fi
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit $rc
