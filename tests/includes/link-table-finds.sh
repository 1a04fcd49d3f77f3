#!/usr/bin/env bash
# Runs scripts/check-link-table on a made-up map and table: one row right, one with a link
# missing, one library without a row, one row for a library that is gone; test libraries
# and links to libraries outside the project do not count.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cat >"$tree/map.txt" <<'MAP'
T zorbu_warnings INTERFACE_LIBRARY 
T zorbu_a STATIC_LIBRARY a
L zorbu_a zorbu_warnings Qt6::Gui
T zorbu_b STATIC_LIBRARY b
L zorbu_b zorbu_a zorbu_warnings
T zorbu_c STATIC_LIBRARY c
L zorbu_c zorbu_a zorbu_b
T zorbu_d INTERFACE_LIBRARY d
I zorbu_d zorbu_a
T zorbu_t STATIC_LIBRARY tests/t
L zorbu_t zorbu_c
MAP
cat >"$tree/doc.md" <<'DOC'
| Library | Links |
|---|---|
| `zorbu_b` | `a` (for `A.h`), SDL2 |
| `zorbu_c` | `a` |
| `zorbu_a`, `zorbu_gone` | nothing of ours |
DOC
status=0
out=$(bash "$check" "$tree/map.txt" "$tree/doc.md") || status=$?
echo "$out"
fail() {
    echo "FAIL: $1"
    exit 1
}
((status == 1)) || fail "exit status $status, not 1"
grep -q '^zorbu_c links a b ; the table says a ' <<<"$out" || fail "missed the link of zorbu_c"
grep -q '^the table lacks zorbu_d' <<<"$out" || fail "missed the row of zorbu_d"
grep -q '^the table has zorbu_gone' <<<"$out" || fail "missed zorbu_gone"
! grep -qE 'zorbu_(a|b|t) ' <<<"$out" || fail "reported a right row or a test library"
grep -q '^3 row' <<<"$out" || fail "not exactly three faults"
echo "ok"
