#!/usr/bin/env bash
# Runs scripts/check-includes on a made-up project of five libraries and checks that it
# reports exactly the includes whose library is not linked (directly or passed on).
set -euo pipefail
source "$(dirname "$0")/expect.sh"
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{a,b,c,d,e}
echo '#pragma once' >"$tree/a/A.h"
printf '#include "a/A.h"\n' >"$tree/a/A.cpp"
printf '#include "a/A.h"\n#include <vector>\n' >"$tree/b/B.cpp"  # links a
printf '#include "a/A.h"\n' >"$tree/c/C.cpp"                     # links nothing
printf '  #  include "a/A.h"  // through b, which passes a on\n' >"$tree/d/D.cpp"
printf '#include "a/A.h"\n#include "x/Unknown.h"\n' >"$tree/e/E.cpp"  # through c, which keeps a to itself
cat >"$tree/map.txt" <<'MAP'
T liba STATIC_LIBRARY a
L liba
S liba a/A.h a/A.cpp
T libb STATIC_LIBRARY b
L libb liba
S libb b/B.cpp
I libb liba
T libc STATIC_LIBRARY c
L libc
S libc c/C.cpp
T libd STATIC_LIBRARY d
L libd libb
S libd d/D.cpp
T libe EXECUTABLE e
L libe libc
S libe e/E.cpp
I libc
MAP
expect_failure "$check" "$tree/map.txt" "$tree"
expect_line '^c/C.cpp \(libc\) includes a/A.h' "missed c/C.cpp"
expect_line '^e/E.cpp \(libe\) includes a/A.h' "missed e/E.cpp"
! grep -qE '^(a|b|d)/' <<<"$out" || fail "reported a linked include"
expect_line '^2 include' "not exactly two faults"
echo "ok"
