#!/usr/bin/env bash
# Runs scripts/check-link-table on a made-up map and table: one row right, one with a link
# missing, one library without a row, one row for a library that is gone; test libraries
# and links to libraries outside the project do not count.
set -euo pipefail
source "$(dirname "$0")/expect.sh"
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
expect_failure "$check" "$tree/map.txt" "$tree/doc.md"
expect_line '^zorbu_c links a b ; the table says a ' "missed the link of zorbu_c"
expect_line '^the table lacks zorbu_d' "missed the row of zorbu_d"
expect_line '^the table has zorbu_gone' "missed zorbu_gone"
! grep -qE 'zorbu_(a|b|t) ' <<<"$out" || fail "reported a right row or a test library"
expect_line '^3 row' "not exactly three faults"
echo "ok"
