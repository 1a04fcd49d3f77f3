#!/usr/bin/env bash
# The real program on screens of several sizes, each with a 32-pixel panel (the work area is
# set on the root window as a desktop would): the windows are scaled down by one factor when
# the work area is lower than 960 or narrower than 848 pixels, the game window comes to rest
# wholly inside the work area, and the start button and each title-bar button do what they
# do at full size (the full-size screen runs the same checks).
# Usage: fit.sh <zorbu3> <output directory>
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/../support/xserver.sh"

export SDL_AUDIODRIVER=dummy
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

fail=0
failed() {
    echo "FAIL [$name] $*"
    fail=1
}

# Logical to device pixels at factor f, as Qt rounds.
dev() { awk -v v="$1" -v f="$f" 'BEGIN { printf "%d", int(v * f + 0.5) }'; }
near() { [[ -n "$1" && -n "$2" ]] && (($1 - $2 <= 1 && $2 - $1 <= 1)); }

# The program's visible windows, one "id width height x y" a line.
visible_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class de.zorbu.Zorbu3 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
            /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { w = $2 } /Height:/ { h = $2 } END { print id, w, h, x, y }'
    done
}
# window_of_width <logical width>: the line of the visible window of that scaled width.
window_of_width() {
    local width_px
    width_px=$(dev "$1")
    visible_windows | awk -v b="$width_px" '$2 >= b - 1 && $2 <= b + 1 { print; exit }'
}
# wait_for_window <logical width> <what>: waits for such a window, its line in $window_line.
wait_for_window() {
    window_line=""
    for _ in $(seq 60); do
        window_line=$(window_of_width "$1")
        [[ -n "$window_line" ]] && return 0
        sleep 0.1
    done
    failed "no $2 window"
}
# wait_window_gone <logical width> <what>
wait_window_gone() {
    for _ in $(seq 60); do
        [[ -z "$(window_of_width "$1")" ]] && return 0
        sleep 0.1
    done
    failed "the $2 window did not close"
}
# check_in_work_area <line> <what>
check_in_work_area() {
    local id w h x y
    read -r id w h x y <<<"$1"
    [[ -n "${y:-}" ]] || return 0
    if ((x < wx || y < wy || x + w > wx + ww || y + h > wy + wh)); then
        failed "the $2 window ${w}x$h+$x+$y leaves the work area ${ww}x$wh+$wx+$wy"
    fi
}
# click_at <window x> <window y> <logical x> <logical y>: a click at that point of a window.
click_at() { xdotool mousemove $(($1 + $(dev "$3"))) $(($2 + $(dev "$4"))) click 1; }
# open_and_close <logical width> <what> <shot> <close x> <close y>: a window that has just been
# asked for shows inside the work area, is captured, and goes with a click on its close
# picture (at the given logical point of it).
open_and_close() {
    local x y
    wait_for_window "$1" "$2"
    check_in_work_area "$window_line" "$2"
    # Drawn when two captures of it in a row agree.
    local id w h prev="" now png="$out/$name-$3.png"
    read -r id w h x y <<<"$window_line"
    settled() {
        shot "$png" || return 1
        now=$(region "$png" "${w}x$h+$x+$y")
        [[ "$now" == "$prev" ]] || { prev=$now; return 1; }
    }
    wait_until settled || failed "the $2 window does not settle"
    [[ -n "${y:-}" ]] && click_at "$x" "$y" "$4" "$5"
    wait_window_gone "$1" "$2"
}
# The game clock's digits as a checksum of their pixels.
clock_checksum() {
    shot "$work/uhr.png"
    /usr/bin/convert "$work/uhr.png" -crop "$(dev 80)x$(dev 36)+$((gx + $(dev 100)))+$((gy + $(dev 69)))" \
        +repage -format %# info:
}

end_screen() {  # ends this screen's program (if it still runs) and server
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    game_pid=""
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}

# name, screen, work area (x y w h): a panel along the top, along the bottom, and full size.
screens=(
    "1366x768 1366x768 0 32 1366 736"
    "1280x720 1280x720 0 0 1280 688"
    "1920x1080 1920x1080 0 0 1920 1048"
)
for s in "${screens[@]}"; do
    read -r name screen wx wy ww wh <<<"$s"
    f=$(awk -v w="$ww" -v h="$wh" 'BEGIN { f = 1; if (h / 960 < f) f = h / 960;
                                        if (w / 848 < f) f = w / 848; printf "%.9f", f }')

    start_xvfb "$screen"
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$wx, $wy, $ww, $wh"

    # A copy of its own without the info document, so the info button shows its notice.
    rm -rf "$work/prog" "$work/config"
    mkdir "$work/prog"
    cp "$program" "$work/prog/"
    XDG_CONFIG_HOME="$work/config" "$work/prog/$(basename "$program")" >"$work/game.log" 2>&1 &
    game_pid=$!

    # The start window (500 wide), then Enter; the game window (420) slides in and rests.
    wait_for_window 500 start
    check_in_work_area "$window_line" start
    read -r _ w h x y <<<"$window_line"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) key Return
    window_line=""
    for _ in $(seq 100); do
        sleep 0.1
        current=$(window_of_width 420)
        [[ -n "$current" && "$current" == "$window_line" ]] && break
        window_line=$current
    done
    if [[ -z "$window_line" ]]; then
        failed "no game window"
        end_screen
        continue
    fi
    read -r _ gw gh gx gy <<<"$window_line"
    near "$gw" "$(dev 420)" && near "$gh" "$(dev 960)" ||
        failed "the game window is ${gw}x$gh, not 420 x 960 at factor $f"
    check_in_work_area "$window_line" game
    drawn() {
        local point px py r g b
        shot "$out/$name-game.png" || return 1
        for point in "210 958" "418 500" "2 500" "210 2"; do
            read -r px py <<<"$point"
            [[ "$(pixel "$out/$name-game.png" $((gx + $(dev "$px"))) $((gy + $(dev "$py"))))" == 0,0,128 ]] ||
                return 1
        done
        IFS=, read -r r g b <<<"$(pixel "$out/$name-game.png" $((gx + $(dev 340))) $((gy + $(dev 750))))"
        [[ $r == "$g" && $g == "$b" && $r -gt 30 ]]
    }
    wait_until drawn || true
    # Drawn whole at the smaller size: the navy frame round the window's edges, the board's
    # grey inside its own frame.
    for point in "210 958 bottom" "418 500 right" "2 500 left" "210 2 top"; do
        read -r px py side <<<"$point"
        got=$(pixel "$out/$name-game.png" $((gx + $(dev "$px"))) $((gy + $(dev "$py"))))
        [[ "$got" == 0,0,128 ]] || failed "the window frame, $side, is $got"
    done
    got=$(pixel "$out/$name-game.png" $((gx + $(dev 340))) $((gy + $(dev 750))))
    IFS=, read -r r g b <<<"$got"
    [[ $r == "$g" && $g == "$b" && $r -gt 30 ]] || failed "no board grey at its bottom right: $got"

    # Info (its button is off during a game): the notice, 332 wide, closed by its close
    # picture.
    click_at "$gx" "$gy" 218 30
    open_and_close 332 "info notice" notice 291 91

    # Start: rows come, the first ball shows in the top-left cell.
    click_at "$gx" "$gy" 210 922
    ball() {
        local r g b
        shot "$out/$name-play.png" || return 1
        IFS=, read -r r g b <<<"$(pixel "$out/$name-play.png" $((gx + $(dev 85))) $((gy + $(dev 155))))"
        [[ ! ($r == "$g" && $g == "$b") ]]
    }
    wait_until ball || failed "the start button started no game"

    # Sound switch (the settings file keeps it off), score list (848 wide, closed by its
    # close picture).
    switch_area="$(dev 40)x$(dev 40)+$((gx + $(dev 284)))+$((gy + $(dev 10)))"
    shot "$work/ton.png"
    before=$(region "$work/ton.png" "$switch_area")
    click_at "$gx" "$gy" 304 30
    sound_switched() { shot "$work/ton.png" && [[ "$(region "$work/ton.png" "$switch_area")" != "$before" ]]; }
    wait_until sound_switched || failed "the sound switch does not change"
    click_at "$gx" "$gy" 261 30
    open_and_close 848 "score list" list 799 38

    # The game runs on after the list; the minimise button's press closes an open list (with
    # no window manager the window itself stays).
    a=$(clock_checksum)
    clock_moved() { [[ "$(clock_checksum)" != "$a" ]]; }
    wait_until -t 20 clock_moved || failed "the game did not run on after the score list"
    click_at "$gx" "$gy" 261 30
    wait_for_window 848 "score list"
    click_at "$gx" "$gy" 347 30
    wait_window_gone 848 "score list"

    # The exit button ends the program; the settings file holds the sound switched off.
    click_at "$gx" "$gy" 390 30
    pid=$game_pid
    wait_exit
    [[ -n "$exit_code" ]] || kill "$pid" 2>/dev/null || true
    [[ "$exit_code" == 0 ]] || { failed "the exit button: exit code '$exit_code'"; cat "$work/game.log"; }
    grep -qx 'Ton=0' "$work/prog/ZB3_MRK" 2>/dev/null ||
        failed "the settings file does not hold the sound switched off"

    end_screen
    echo "[$name] factor $f, game window ${gw}x$gh+$gx+$gy in ${ww}x$wh+$wx+$wy"
done
[[ $fail == 0 ]] || exit 1
echo "fit test passed; screenshots in $out"
