#!/usr/bin/env bash
# Installs the build into a staging folder and checks what a desktop needs of it: the
# validators pass on the desktop file and the metainfo, every icon is a PNG of its size,
# the manual page, the guide and the licences are there; the installed program answers
# --version and reports a missing display without one, starts under Xvfb, shows the guide
# in its own window when no viewer can show the info document, and keeps its settings in
# the configuration folder, not beside itself (also as root), and prints nothing, also
# without a runtime directory.
# Usage: install.sh [--play] <build dir> <application id> <version> <output directory>
#   The build's install is staged as the package stages it: DESTDIR, the prefix /usr.
#   --play: <build dir> is built first exactly as scripts/play builds build/, and installed
#   the README's way, into a new prefix with the program stripped.
set -euo pipefail
play=0
if [[ $1 == --play ]]; then
    play=1
    shift
fi
build=$1
id=$2
version=$3
out=$4
mkdir -p "$out"
source "$(dirname "$0")/../support/xserver.sh"
fail=0
bad() { echo "FAIL $*"; fail=1; }

if [[ $play == 1 ]]; then
    bash "$(dirname "$0")/../../scripts/play" --no-start --build-dir "$build" >"$work/play.log" 2>&1 ||
        { tail -30 "$work/play.log"; echo "FAIL scripts/play did not build"; exit 1; }
    usr=$work/prefix
    prefix=$usr
    cmake --install "$build" --strip --prefix "$usr" >"$work/install.log"
    readelf -S "$usr/games/zorbu3" | grep -q '\.symtab' && bad "the installed program is not stripped"
else
    stage=$work/stage
    DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log"
    usr=$stage/usr
    prefix=/usr
fi
echo "installed files:"
(cd "$usr" && find . -type f | sort | sed 's|^\./|  |')

for f in games/zorbu3 "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         share/man/man6/zorbu3.6.gz share/man/de/man6/zorbu3.6.gz share/zorbu3/Zorbu3INF.pdf \
         share/zorbu3/Zorbu3INF-en.pdf share/doc/zorbu3/LICENSE \
         share/doc/zorbu3/copyright share/doc/zorbu3/liberation-copyright.txt \
         share/doc/zorbu3/quicksand-copyright.txt "share/icons/hicolor/scalable/apps/$id.svg"; do
    [[ -s $usr/$f ]] || bad "$f is not installed"
done
[[ -e $usr/games/Zorbu3INF.pdf ]] && bad "the info document is installed beside the program"

echo "desktop-file-validate:"
desktop-file-validate "$usr/share/applications/$id.desktop" || bad "desktop-file-validate"
echo "appstreamcli validate --pedantic --no-net:"
appstreamcli validate --pedantic --no-net "$usr/share/metainfo/$id.metainfo.xml" || bad "appstreamcli validate"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || bad "desktop file names another icon"
grep -qx "Exec=$prefix/games/zorbu3" "$usr/share/applications/$id.desktop" ||
    bad "desktop file starts $(grep Exec= "$usr/share/applications/$id.desktop")"
grep -q "<binary>zorbu3</binary>" "$usr/share/metainfo/$id.metainfo.xml" || bad "metainfo provides no binary"

for size in 16 22 24 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    got=$(/usr/bin/identify -format '%m %wx%h' "$icon" 2>/dev/null || echo missing)
    [[ $got == "PNG ${size}x${size}" ]] || bad "icon $size: $got"
done
grep -q '<svg width="64" height="64"' "$usr/share/icons/hicolor/scalable/apps/$id.svg" ||
    bad "the scalable icon is not a 64 pixel SVG"
zcat "$usr/share/man/man6/zorbu3.6.gz" | grep -q '^\.TH ZORBU3 6' || bad "manual page"
zcat "$usr/share/man/man6/zorbu3.6.gz" | grep -q '^\.SH DESCRIPTION' || bad "manual page in English"
zcat "$usr/share/man/de/man6/zorbu3.6.gz" | grep -q '^\.SH BESCHREIBUNG' || bad "German manual page"

# Without a display.
program=$usr/games/zorbu3
[[ $(env -u DISPLAY "$program" --version) == "zorbu3 $version" ]] || bad "--version"
set +e
msg=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
code=$?
set -e
[[ $code == 1 && $msg == *"needs an X11 display"* && $(wc -l <<<"$msg") == 1 ]] ||
    bad "no display: status $code, '$msg'"

# Under Xvfb, with an opener that fails as xdg-open does when no viewer is installed.
start_xvfb
mkdir "$work/bin"
printf '#!/bin/sh\nexit 3\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
# As after su or ssh: no runtime directory. The game settles on a private one of its own
# (here under TMPDIR) and says nothing about it.
export SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: TMPDIR="$work/tmp"
export XDG_CONFIG_HOME="$work/config"
mkdir "$TMPDIR"
unset QT_QPA_PLATFORM XDG_RUNTIME_DIR
"$program" >"$work/game.log" 2>&1 &
game_pid=$!

waitfor() {  # waitfor <png> <x> <y> <r,g,b>: until that pixel shows
    for _ in $(seq 150); do
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/game.log"; return 1; }
        shot "$1" || { sleep 0.1; continue; }
        [[ "$(pixel "$1" "$2" "$3")" == "$4" ]] && return 0
        sleep 0.1
    done
    return 1
}
# The start window, centred at 710, 290; its sphere shows in the middle.
for _ in $(seq 150); do
    shot "$out/start.png" || { sleep 0.1; continue; }
    [[ "$(pixel "$out/start.png" 960 540)" != "0,0,0" ]] && break
    sleep 0.1
done
xdotool mousemove $((710 + 368 + 20)) $((290 + 372 + 20))
wait_pointer_window || bad "the start window takes no input"
# Its info picture (368, 372): the guide, 560 x 640, comes up centred at 680, 220 with the
# small windows' navy frame and light blue ground.
xdotool click 1
if waitfor "$out/guide.png" $((680 + 2)) $((220 + 300)) 0,0,128; then
    # Its ground and its text drawn.
    page_drawn() {
        shot "$out/guide.png" &&
            [[ "$(pixel "$out/guide.png" $((680 + 8)) $((220 + 300)))" == "214,227,252" ]] &&
            (($(/usr/bin/convert "$out/guide.png" -crop 480x400+712+320 +repage -threshold 50% \
                    -format '%[fx:int(100*(1-mean))]' info:) >= 3))
    }
    wait_until -t 20 page_drawn || true
    [[ "$(pixel "$out/guide.png" $((680 + 8)) $((220 + 300)))" == "214,227,252" ]] ||
        bad "the guide window has not the small windows' ground"
    # Its text: dark navy letters on the page, not the notice's single line.
    dark=$(/usr/bin/convert "$out/guide.png" -crop 480x400+712+320 +repage -threshold 50% \
               -format '%[fx:int(100*(1-mean))]' info:)
    [[ $dark -ge 3 ]] || bad "the guide window shows no text ($dark % dark)"
else
    bad "no guide window after the info picture with no viewer"
fi
xdotool key Escape
wait_exit
code=$exit_code
[[ $code == 0 ]] || { bad "Escape: exit status '$code'"; cat "$work/game.log"; }
[[ -s $XDG_CONFIG_HOME/zorbu3/ZB3_MRK ]] || bad "no settings file in the configuration folder"
[[ -e $usr/games/ZB3_MRK ]] && bad "the installed program wrote its settings beside itself"
[[ -s $work/game.log ]] && bad "a normal start printed: $(cat "$work/game.log")"
[[ $fail == 0 ]] || exit 1
echo "install checks passed; screenshots in $out"
