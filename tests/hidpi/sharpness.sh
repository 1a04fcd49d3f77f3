#!/usr/bin/env bash
# Plays the real program on a private X server at QT_SCALE_FACTOR=2 and measures the balls
# of the board's first row in a screenshot: fewer than half of the aligned 2 x 2 pixel
# blocks across them may be uniform. As a check of the measure, the same row at scale 1,
# enlarged pixel by pixel, must be all uniform blocks.
# Usage: sharpness.sh <zorbu3> <hidpi_sharpness> <output directory>
set -euo pipefail
program=$1
measure=$2
out=$3
mkdir -p "$out"
source "$(dirname "$0")/../support/xserver.sh"

# play <scale> <screen> <name>: starts the game on a fresh server, continues from the
# start window, starts a game and leaves the first screenshot that shows a full first row
# in $out/<name>.png, then ends game and server. The screen is 1920 x 1080 logical pixels
# at every scale, so the game window rests at 745, 60 and its board lies at 815, 200.
play() {
    local scale=$1 screen=$2 name=$3
    start_xvfb "$screen"
    rm -rf "$work/prog" "$work/config"
    mkdir "$work/prog"
    cp "$program" "$work/prog/"
    SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$work" \
        XDG_CONFIG_HOME="$work/config" QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=xcb \
        "$work/prog/$(basename "$program")" >"$work/game.log" 2>&1 &
    game_pid=$!
    local shot="$out/$name.png"
    # The start window's sphere lies in the middle of the screen.
    local cx=$((960 * scale)) cy=$((540 * scale)) ready=""
    for _ in $(seq 200); do
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/game.log"; exit 1; }
        shot "$shot"
        [[ "$(pixel "$shot" $cx $cy)" != "0,0,0" ]] && break
        sleep 0.1
    done
    wait_pointer_window || { echo "the start window takes no input"; exit 1; }
    xdotool key Return
    # The game window's navy frame once it has slid in.
    for _ in $(seq 100); do
        sleep 0.1
        shot "$shot"
        if [[ "$(pixel "$shot" $((746 * scale)) $((560 * scale)))" == "0,0,128" ]]; then
            ready=yes
            break
        fi
    done
    [[ -n "$ready" ]] || { echo "no game window at scale $scale"; cat "$work/game.log"; exit 1; }
    wait_pointer_window || { echo "the game window takes no input"; exit 1; }
    xdotool key Return
    # The first row is dealt at once; wait until all nine balls show.
    ready=""
    for _ in $(seq 50); do
        sleep 0.1
        shot "$shot"
        if "$measure" "$shot" $((815 * scale)) $((200 * scale)) 9 $((31 * scale)) >/dev/null; then
            ready=yes
            break
        fi
    done
    [[ -n "$ready" ]] || { echo "no full first row at scale $scale"; exit 1; }
    kill "$game_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$game_pid" "$xvfb_pid" 2>/dev/null || true
    game_pid=""
    xvfb_pid=""
}

play 2 3840x2160 scale2
read -r uniform blocks share < <("$measure" "$out/scale2.png" 1630 400 9 62)
echo "scale 2: $uniform of $blocks aligned 2x2 blocks across the balls uniform ($share)"

play 1 1920x1080 scale1
/usr/bin/convert "$out/scale1.png" -sample 200% "$out/scale1-doubled.png"
read -r duniform dblocks dshare < <("$measure" "$out/scale1-doubled.png" 1630 400 9 62 || true)
echo "scale 1 enlarged pixel by pixel: $duniform of $dblocks uniform ($dshare)"

awk -v a="$share" -v d="$dshare" 'BEGIN { exit !(a < 0.5 && d == 1) }' || {
    echo "balls not sharp at scale 2 (or the measure does not tell doubled pictures)"
    exit 1
}
