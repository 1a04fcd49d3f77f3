#!/usr/bin/env bash
# The real program without a display: --version and --help answer, an unknown option gives
# the usage and status 1, and a start with no usable display prints one plain line and
# ends with status 1 (not Qt's abort).
# Usage: nodisplay.sh <zorbu3> <version>
set -uo pipefail
program=$1
version=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # run <expected status> <env assignments...> -- <args...>
    local want=$1
    shift
    local envs=()
    while [[ $1 != -- ]]; do envs+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "${envs[@]}" \
        "$program" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [[ $got != "$want" ]]; then
        echo "FAIL zorbu3 $* (${envs[*]}): status $got, expected $want"
        cat "$work/out" "$work/err"
        fail=1
    fi
}
expect() {  # expect <file> <grep pattern> <what>
    grep -q -- "$2" "$work/$1" || { echo "FAIL $3: $(cat "$work/$1")"; fail=1; }
}
one_line() {
    [[ $(wc -l <"$work/err") == 1 && ! -s "$work/out" ]] || {
        echo "FAIL $1: not one line on stderr:"; cat "$work/out" "$work/err"; fail=1; }
    expect err "needs an X11 display" "$1"
}

run 0 -- --version
expect out "^zorbu3 $version\$" "--version"
run 0 LC_ALL=en_US.UTF-8 -- --help
expect out "Usage: zorbu3" "--help"
run 0 LC_ALL=C -- --help
expect out "Aufruf: zorbu3" "--help in German"
run 0 LC_ALL=C -- --language en --help
expect out "Usage: zorbu3" "--help with --language en"
run 1 LC_ALL=en_US.UTF-8 -- --no-such-option
expect err "Usage: zorbu3" "usage after an unknown option"
run 1 -- 
one_line "no DISPLAY"
expect err "DISPLAY is not set" "no DISPLAY"
run 1 DISPLAY=:54321 --
one_line "a dead display"
run 1 QT_QPA_PLATFORM=wayland --
one_line "Wayland without a compositor"
run 1 QT_QPA_PLATFORM="wayland;xcb" DISPLAY=:54321 --
one_line "Qt's list of platforms, none reachable"
# A display elsewhere is only tried by Qt itself (nothing listens on port 6099): its
# failure still comes as one line.
run 1 DISPLAY=localhost:99 --
one_line "a display on another host that does not answer"
expect err "could not connect to display localhost:99" "Qt's reason in the line"
[[ $fail == 0 ]] && echo "no-display checks passed"
exit $fail
