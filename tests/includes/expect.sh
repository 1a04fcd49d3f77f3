# Helpers for the checks on made-up trees; sourced by finds.sh and link-table-finds.sh.

fail() {
    echo "FAIL: $1"
    exit 1
}

# expect_failure CHECK ARGS...: runs the checker script, which must report faults (exit 1);
# its output is left in $out.
expect_failure() {
    local status=0
    out=$(bash "$@") || status=$?
    echo "$out"
    ((status == 1)) || fail "exit status $status, not 1"
}

# expect_line PATTERN WHY: the output has a line matching the extended PATTERN.
expect_line() {
    grep -qE "$1" <<<"$out" || fail "$2"
}
