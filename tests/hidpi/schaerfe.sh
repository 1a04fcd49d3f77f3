#!/usr/bin/env bash
# Plays the real program on a private X server at QT_SCALE_FACTOR=2 and measures the balls
# of the board's first row in a screenshot: fewer than half of the aligned 2 x 2 pixel
# blocks across them may be uniform. As a check of the measure, the same row at scale 1,
# enlarged pixel by pixel, must be all uniform blocks.
# Usage: schaerfe.sh <zorbu3> <hidpi_schaerfe> <output directory>
set -euo pipefail
program=$1
messen=$2
out=$3
mkdir -p "$out"
work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pixel() { /usr/bin/convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
              -crop "1x1+$2+$3" info:; }

# spielen <scale> <screen> <name>: starts the game on a fresh server, continues from the
# start window, starts a game and leaves the first screenshot that shows a full first row
# in $out/<name>.png. The layout is that of a work area of 1920 x 1080 logical pixels: the
# game window rests at 745, 60, its board at 815, 200.
spielen() {
    local scale=$1 screen=$2 name=$3 d
    d=$(mktemp -d -p "$work")
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$d/display" 2>"$d/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s "$d/display" ]] && break
        sleep 0.05
    done
    [[ -s "$d/display" ]] || { echo "Xvfb did not start"; cat "$d/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$d/display")"
    mkdir "$d/prog"
    cp "$program" "$d/prog/"
    SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$d" \
        XDG_CONFIG_HOME="$d/config" QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=xcb \
        "$d/prog/$(basename "$program")" >"$d/game.log" 2>&1 &
    local game=$!
    pids+=($game)
    local s
    s=$(awk -v s="$scale" 'BEGIN { print s + 0 }')
    local shot="$out/$name.png"
    # The start window's sphere lies in the middle of the screen.
    local cx=$(( $(cut -dx -f1 <<<"$screen") / 2 )) cy=$(( $(cut -dx -f2 <<<"$screen") / 2 ))
    for _ in $(seq 200); do
        kill -0 "$game" 2>/dev/null || { echo "the game ended early"; cat "$d/game.log"; exit 1; }
        /usr/bin/import -display "$DISPLAY" -window root "$shot"
        [[ "$(pixel "$shot" $cx $cy)" != "0,0,0" ]] && break
        sleep 0.1
    done
    sleep 0.3
    xdotool key Return
    # The game window's navy frame once it has slid in.
    local fx=$(( 746 * s )) fy=$(( 560 * s ))
    local ready=""
    for _ in $(seq 100); do
        sleep 0.1
        /usr/bin/import -display "$DISPLAY" -window root "$shot"
        if [[ "$(pixel "$shot" $fx $fy)" == "0,0,128" ]]; then ready=yes; break; fi
    done
    [[ -n "$ready" ]] || { echo "no game window at scale $scale"; cat "$d/game.log"; exit 1; }
    sleep 0.2
    xdotool key Return
    # The first row is dealt at once; wait until all nine balls show.
    for _ in $(seq 50); do
        sleep 0.1
        /usr/bin/import -display "$DISPLAY" -window root "$shot"
        if "$messen" "$shot" $(( 815 * s )) $(( 200 * s )) 9 $(( 31 * s )) >/dev/null; then
            return 0
        fi
    done
    echo "no full first row at scale $scale"
    exit 1
}

spielen 2 3840x2160 scale2
read -r gleich bloecke anteil < <("$messen" "$out/scale2.png" 1630 400 9 62)
echo "scale 2: $gleich of $bloecke aligned 2x2 blocks across the balls uniform ($anteil)"

spielen 1 1920x1080 scale1
/usr/bin/convert "$out/scale1.png" -sample 200% "$out/scale1-doubled.png"
read -r dgleich dbloecke danteil < <("$messen" "$out/scale1-doubled.png" 1630 400 9 62 || true)
echo "scale 1 enlarged pixel by pixel: $dgleich of $dbloecke uniform ($danteil)"

awk -v a="$anteil" -v d="$danteil" 'BEGIN { exit !(a < 0.5 && d == 1) }' || {
    echo "balls not sharp at scale 2 (or the measure does not tell doubled pictures)"
    exit 1
}
