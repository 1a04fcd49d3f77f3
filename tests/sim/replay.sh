#!/usr/bin/env bash
# Plays one recorded course with zorbu-sim and compares its event log and report with the
# recording, so any change of the game's behaviour shows as a diff.
#   replay.sh check  <zorbu-sim> <course> <output> [zorbu-sim options...]
#   replay.sh record <zorbu-sim> <course> <output> [zorbu-sim options...]
# The recording is recorded/<course>.log beside this script; options may name scripts
# relative to this folder. `check` leaves the new log in <output> for a closer look.
set -euo pipefail
mode=$1
sim=$(realpath "$2")
course=$3
output=$(realpath -m "$4")
shift 4
cd "$(dirname "$0")"
recording=recorded/$course.log

report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
"$sim" "$@" -l "$output" >"$report" || status=$?
# The report and the exit status belong to the recording too.
{
    sed 's/^/# /' "$report"
    echo "# exit status $status"
} >>"$output"

case $mode in
record)
    if [[ $status -ne 0 ]]; then
        cat "$report"
        echo "replay.sh: $course: zorbu-sim found violations; not recorded" >&2
        exit 1
    fi
    mkdir -p recorded
    cp "$output" "$recording"
    echo "recorded $course: $(wc -l <"$recording") lines"
    ;;
check)
    if ! diff -q "$recording" "$output" >/dev/null; then
        echo "$course: the game behaves differently from its recording."
        echo "If the change is intended, record anew (cmake --build <build> --target record-games)"
        echo "and say why in the commit. First differences (- recorded, + now):"
        diff -u --label "recorded/$course.log" --label "now" "$recording" "$output" | head -n 120
        exit 1
    fi
    ;;
*)
    echo "replay.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
