#!/usr/bin/env bash
# Reads the real program's accessibility tree from outside, as a screen reader would: a
# private X server, a private D-Bus session with the AT-SPI bus and registry, the program
# with the accessibility bridge on, and a standard AT-SPI client (python3-pyatspi) that
# finds the windows' buttons by name and plays through them by their press actions.
# Usage: atspi.sh <zorbu3> <output file for the trees>
set -euo pipefail
program=$1
out=$2
here=$(dirname "$0")
mkdir -p "$(dirname "$out")"
source "$here/../support/xserver.sh"

for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (at-spi2-core, dbus, python3)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing: python3-pyatspi"; exit 1; }

start_xvfb
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work"
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM
mkdir "$work/prog"
cp "$program" "$work/prog/"

# Inside the session: the accessibility bus, the game with Qt's bridge always on, the client.
cat >"$work/session.sh" <<'SESSION'
set -u
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" >"$WORK/game.log" 2>&1 &
game=$!
/usr/bin/python3 "$CLIENT" >"$OUT" 2>"$WORK/client.log"
client=$?
# The client ends the game with its exit button; it must end cleanly.
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
    echo "the game did not end"; kill "$game"; client=1
else
    wait "$game" || { echo "the game ended with $?"; client=1; }
fi
kill "$bus" 2>/dev/null
exit $client
SESSION
status=0
WORK="$work" PROGRAM="$work/prog/$(basename "$program")" CLIENT="$here/atspi_client.py" OUT="$out" \
    timeout 120 dbus-run-session -- bash "$work/session.sh" || status=$?
cat "$out"
if ((status != 0)); then
    echo "--- client"; cat "$work/client.log"
    echo "--- game"; cat "$work/game.log"
    exit 1
fi
