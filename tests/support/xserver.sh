# Sourced by the scripts that run the real program on a private X server. Gives
#   work            a private (0700) folder, removed at exit with the server and the game
#   game_pid        set it to the game's process; it is ended at exit when still running
#   start_xvfb [WxH [ARGS]] starts Xvfb on a free display (it writes the number to fd 3),
#                   with a screen of 1920 x 1080 unless given and any further server ARGS,
#                   waits until a client gets through, exports DISPLAY; ends the script
#                   when three tries do not come up. The server runs with -noreset: the
#                   check's client disconnects, and a server resetting then may refuse the
#                   next client; it also keeps root window properties such as _NET_WORKAREA
#   pixel PNG X Y   the pixel's "r,g,b"
#   shot PNG        a capture of the whole screen
#   wait_exit       waits up to 10 s for the game to end; its status in exit_code ("" if not)
#   wait_until [-t S] CMD...  runs CMD every 0.1 s until it succeeds; fails after S seconds
#                   (30 unless given); a condition, never a fixed delay
#   wait_pixel PNG X Y RGB [S]  captures the screen into PNG until that pixel is RGB
#   wait_pointer_window [S]  until the pointer lies over a client window, so that a click or
#                   a key (focus follows the pointer with no window manager) reaches it
#   region PNG GEOMETRY  a checksum of that part of a capture, to see it change
work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
    # A fresh server now and then goes away at once on a busy machine: up to three tries.
    local try size=${1:-1920x1080}
    (($# > 0)) && shift
    for try in 1 2 3; do
        rm -f "$work/display"
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$work/display" \
            2>"$work/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [[ -s "$work/display" ]] && break
            sleep 0.05
        done
        if [[ -s "$work/display" ]]; then
            export DISPLAY=":$(head -n1 "$work/display")"
            # Until a client gets through.
            for _ in $(seq 100); do
                xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
                kill -0 "$xvfb_pid" 2>/dev/null || break
                sleep 0.05
            done
        fi
        echo "Xvfb (try $try) did not come up:"
        cat "$work/xvfb.log"
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    exit 1
}

pixel() { /usr/bin/convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
              -crop "1x1+$2+$3" info:; }
shot() { /usr/bin/import -display "$DISPLAY" -window root "$1"; }

wait_exit() {
    exit_code=""
    for _ in $(seq 100); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            set +e
            wait "$game_pid"
            exit_code=$?
            set -e
            break
        fi
        sleep 0.1
    done
    game_pid=""
}

wait_until() {
    local limit=30 end
    [[ "$1" == -t ]] && { limit=$2; shift 2; }
    end=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}
pixel_is() { shot "$1" 2>/dev/null && [[ "$(pixel "$1" "$2" "$3")" == "$4" ]]; }
wait_pixel() { wait_until -t "${5:-30}" pixel_is "$1" "$2" "$3" "$4"; }
pointer_on_window() {
    local WINDOW="" root
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    root=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
    [[ -n "$WINDOW" && $((WINDOW)) != $((root)) ]]
}
wait_pointer_window() { wait_until -t "${1:-30}" pointer_on_window; }
region() { /usr/bin/convert "$1" -crop "$2" +repage -format %# info:; }
