#!/usr/bin/env bash
# Starts the real program on a private X server, continues from the start window, checks a
# screenshot for the game window's navy frame and board, plays a little, pauses and goes on,
# switches the sound off, stops the game and checks the score list, starts the next game,
# and ends it with Escape (exit code 0 expected, the settings file
# written beside the program with the sound off).
# Usage: smoke.sh <zorbu3> <output directory>
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/../support/xserver.sh"

start_xvfb

export SDL_AUDIODRIVER=dummy
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$work"
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

# A copy of its own, so the settings file it writes beside itself starts absent.
mkdir "$work/prog"
cp "$program" "$work/prog/"
cp "$(dirname "$program")/Zorbu3INF.pdf" "$work/prog/" 2>/dev/null || true
"$work/prog/$(basename "$program")" >"$work/game.log" 2>&1 &
game_pid=$!

# The start window comes first, centred (710, 290, 500 x 501): wait until its sphere shows
# (a slow machine may take a while to start), then Enter continues to the game.
shown=""
for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/game.log"; exit 1; }
    shot "$out/startfenster.png"
    if [[ "$(pixel "$out/startfenster.png" 960 540)" != "0,0,0" ]]; then
        shown=yes
        break
    fi
    sleep 0.1
done
[[ -n "$shown" ]] || { echo "the start window did not show"; cat "$work/game.log"; exit 1; }
xdotool mousemove 960 540
wait_pointer_window || { echo "the start window takes no input"; exit 1; }
xdotool key Return

# The game window slides in from x 1920 and rests at 745 (1920 - 25 k <= 710 + 40), top 60.
left=745
top=60
ready=""
for _ in $(seq 100); do
    sleep 0.1
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/game.log"; exit 1; }
    shot "$out/start.png"
    if [[ "$(pixel "$out/start.png" $((left + 1)) $((top + 500)))" == "0,0,128" ]]; then
        ready=yes
        break
    fi
done
[[ -n "$ready" ]] || { echo "no navy window frame at $left,$top"; exit 1; }

fail=0
check() {  # check <image> <x> <y> <expected r,g,b> <what>
    local got
    got=$(pixel "$1" "$2" "$3")
    if [[ "$got" != "$4" ]]; then
        echo "FAIL $5 at $2,$3: $got, expected $4"
        fail=1
    fi
}
grey() {  # grey <image> <x> <y> <what>: a grey of the board background
    local got r g b
    got=$(pixel "$1" "$2" "$3")
    IFS=, read -r r g b <<<"$got"
    if [[ $r != "$g" || $g != "$b" || $r -lt 30 || $r -gt 230 ]]; then
        echo "FAIL $4 at $2,$3: $got is not a board grey"
        fail=1
    fi
}
navy=0,0,128
is_grey() {  # is_grey <image> <x> <y>: a grey of the board background
    local r g b
    IFS=, read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [[ $r == "$g" && $g == "$b" && $r -ge 30 && $r -le 230 ]]
}
has_ball() {  # has_ball <image>: a capture with a ball in the board's top-left cell
    local r g b
    shot "$1"
    IFS=, read -r r g b <<<"$(pixel "$1" $((left + 70 + 15)) $((top + 140 + 15)))"
    [[ ! ($r == "$g" && $g == "$b") ]]
}
# The window drawn whole: its bottom frame and the board's corners.
drawn() {
    shot "$out/start.png"
    [[ "$(pixel "$out/start.png" $((left + 200)) $((top + 959)))" == "$navy" ]] &&
        is_grey "$out/start.png" $((left + 75)) $((top + 145)) &&
        is_grey "$out/start.png" $((left + 340)) $((top + 750))
}
wait_until drawn || true
check "$out/start.png" "$left" $((top + 300)) "$navy" "window frame, left"
check "$out/start.png" $((left + 419)) $((top + 300)) "$navy" "window frame, right"
check "$out/start.png" $((left + 200)) $((top + 959)) "$navy" "window frame, bottom"
check "$out/start.png" $((left + 69)) $((top + 400)) "$navy" "board frame, left"
check "$out/start.png" $((left + 349)) $((top + 400)) "$navy" "board frame, right"
check "$out/start.png" $((left + 200)) $((top + 760)) "$navy" "board frame, bottom"
grey "$out/start.png" $((left + 75)) $((top + 145)) "board background"
grey "$out/start.png" $((left + 340)) $((top + 750)) "board background"

# Start a game with the start button and let it run until the rows reach the top: the
# top-left cell then shows a ball, not the grey background.
xdotool mousemove $((left + 148 + 60)) $((top + 902 + 20)) click 1
if ! wait_until has_ball "$out/game.png"; then
    echo "FAIL no ball in the top-left cell after 30 s of play"
    fail=1
fi
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during play"; cat "$work/game.log"; exit 1; }

# Pause: the green panel with its bevel lies over the board, light above and left, dark
# below and right; then the game goes on.
xdotool mousemove $((left + 212 + 60)) $((top + 902 + 20)) click 1
wait_pixel "$out/pause.png" $((left + 70 + 20)) $((top + 388 + 20)) 0,128,0 || true
check "$out/pause.png" $((left + 70 + 20)) $((top + 388 + 20)) 0,128,0 "pause panel"
check "$out/pause.png" $((left + 70 + 3)) $((top + 388 + 40)) 175,254,175 "pause bevel, left"
check "$out/pause.png" $((left + 70 + 140)) $((top + 388 + 3)) 175,254,175 "pause bevel, top"
check "$out/pause.png" $((left + 70 + 275)) $((top + 388 + 40)) 96,192,96 "pause bevel, right"
check "$out/pause.png" $((left + 70 + 140)) $((top + 388 + 89)) 96,192,96 "pause bevel, bottom"
xdotool click 1
panel_gone() { ! pixel_is "$out/weiter.png" $((left + 70 + 20)) $((top + 388 + 20)) 0,128,0; }
wait_until panel_gone || { echo "FAIL the pause panel stays after the second click"; fail=1; }

# The title bar's sound switch: the run ends with the sound off, and the file keeps that.
switch="40x40+$((left + 284))+$((top + 10))"
shot "$out/ton.png"
before=$(region "$out/ton.png" "$switch")
xdotool mousemove $((left + 284 + 20)) $((top + 10 + 20)) click 1
switched() { shot "$out/ton.png" && [[ "$(region "$out/ton.png" "$switch")" != "$before" ]]; }
wait_until switched || { echo "FAIL the sound switch does not change"; fail=1; }

# Stop the game: the score list comes up centred (848 x 346 at 536, 367) with the result in
# its first row in blue; closing it and pressing the button twice ("Neu", then the start)
# begins the next game with a fresh first row.
xdotool mousemove $((left + 148 + 60)) $((top + 902 + 20)) click 1
listed=""
for _ in $(seq 100); do
    sleep 0.1
    shot "$out/liste.png"
    if [[ "$(pixel "$out/liste.png" 538 500)" == "$navy" ]]; then
        listed=yes
        break
    fi
done
if [[ -z "$listed" ]]; then
    echo "FAIL no score list after stopping the game"
    fail=1
else
    blue_row() {
        local blue
        shot "$out/liste.png"
        blue=$(/usr/bin/convert "$out/liste.png" -crop 760x28+596+475 +repage -format %c histogram:info: |
                   grep -ci '#0000FF' || true)
        [[ $blue -gt 0 ]]
    }
    wait_until -t 20 blue_row || { echo "FAIL the new result's row is not blue"; fail=1; }
    xdotool mousemove $((536 + 780 + 19)) $((367 + 19 + 19)) click 1
    list_gone() { ! pixel_is "$out/zu.png" 538 500 "$navy"; }
    wait_until list_gone || { echo "FAIL the score list does not close"; fail=1; }
    # "Neu" clears the board, the start deals the next game's first row.
    xdotool mousemove $((left + 148 + 60)) $((top + 902 + 20)) click 1
    cleared() { shot "$out/neu.png" && is_grey "$out/neu.png" $((left + 70 + 15)) $((top + 140 + 15)); }
    wait_until cleared || { echo "FAIL \"Neu\" does not clear the board"; fail=1; }
    xdotool click 1
    if wait_until has_ball "$out/naechstes.png"; then
        grey "$out/naechstes.png" $((left + 70 + 15)) $((top + 140 + 31 + 15)) "second row of the next game"
    else
        echo "FAIL the next game did not start: no ball in the top-left cell"
        fail=1
    fi
fi

xdotool mousemove $((left + 210)) $((top + 30)) key Escape
wait_exit
code=$exit_code
if [[ -z "$code" ]]; then
    echo "FAIL Escape did not end the program"
    exit 1
fi
if [[ "$code" != 0 ]]; then
    echo "FAIL exit code $code"
    cat "$work/game.log"
    exit 1
fi
if ! grep -qx 'Ton=0' "$work/prog/ZB3_MRK" 2>/dev/null; then
    echo "FAIL the settings file does not hold the sound switched off"
    cat "$work/prog/ZB3_MRK" 2>/dev/null || true
    fail=1
fi
if ! grep -q '^P1=000[0-9][1-9]\|^P1=000[1-9]' "$work/prog/ZB3_MRK" 2>/dev/null; then
    echo "FAIL the settings file does not hold the stopped game's result first"
    cat "$work/prog/ZB3_MRK" 2>/dev/null || true
    fail=1
fi
[[ $fail == 0 ]] || exit 1
echo "smoke test passed; screenshots in $out"
