#!/usr/bin/env bash
# scripts/deps.sh against stand-ins for dpkg-query, apt-get and sudo: what it installs for
# root, through a working sudo, and that an ordinary user without sudo, or whom sudo
# refuses, gets the one apt-get line to run as root, status 1 and no apt-get run at all.
# The ordinary user is nobody where the test runs as root.
# Usage: deps.sh <source dir>
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$src/scripts/deps.sh" "$work/deps.sh"
fail=0
bad() { echo "FAIL $*"; fail=1; }

# The tools deps.sh uses, and nothing else on the PATH: no real sudo or apt-get.
mkdir "$work/tools"
for tool in awk grep id env cat; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done
# dpkg-query -W -f=... PKG...: every package installed except those in $MISSING.
cat >"$work/tools/dpkg-query" <<'STUB'
#!/bin/sh
shift 2
status=0
for p in "$@"; do
    case " $MISSING " in
        *" $p "*) echo "dpkg-query: no packages found matching $p" >&2; status=1 ;;
        *) echo "$p install ok installed" ;;
    esac
done
exit $status
STUB
cat >"$work/tools/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$LOG"
STUB
# sudo that lets the user in, and one that refuses (as for a user not in sudoers).
mkdir "$work/sudo-ok" "$work/sudo-refuses"
printf '#!/bin/sh\n[ "$1" = -v ] && exit 0\necho "sudo $*" >>"$LOG"\nexec "$@"\n' >"$work/sudo-ok/sudo"
printf '#!/bin/sh\necho "Sorry, user nobody may not run sudo." >&2\nexit 1\n' >"$work/sudo-refuses/sudo"
chmod 755 "$work"/tools/* "$work"/sudo-*/sudo

bash=$(command -v bash)
# run <user: root|ordinary> <sudo dir or -> <missing packages> <task>: sets out, code, log.
run() {
    local user=$1 sudo=$2 missing=$3 task=$4 path=$work/tools
    [[ $sudo != - ]] && path=$work/$sudo:$path
    : >"$work/log"
    chmod 666 "$work/log"
    local as=()
    if [[ $user == ordinary && $(id -u) == 0 ]]; then
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    elif [[ $user == root && $(id -u) != 0 ]]; then
        as=(unshare -r)
    fi
    out=$("${as[@]}" env -i PATH="$path" MISSING="$missing" LOG="$work/log" \
              "$bash" "$work/deps.sh" "$task" 2>"$work/err")
    code=$?
    log=$(cat "$work/log")
}

line="apt-get install -y --no-install-recommends"
# user | sudo | missing | task | status | stdout | apt-get calls, one field each
cases=(
    "ordinary|-|g++ xdg-utils|play|1|$line g++ xdg-utils"
    "ordinary|sudo-refuses|libgtest-dev|test|1|$line libgtest-dev"
    "ordinary|sudo-ok|lintian|package|0||sudo apt-get update -qq|apt-get update -qq|sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends lintian|apt-get install -y -qq --no-install-recommends lintian"
    "root|-|clang|fuzz|0||apt-get update -qq|apt-get install -y -qq --no-install-recommends clang"
    "ordinary|-||test|0|"
)
for c in "${cases[@]}"; do
    IFS='|' read -r -a f <<<"$c"
    user=${f[0]} sudo=${f[1]} missing=${f[2]} task=${f[3]} status=${f[4]} want_out=${f[5]:-}
    want_log=$(printf '%s\n' "${f[@]:6}" | sed '/^$/d')
    run "$user" "$sudo" "$missing" "$task"
    what="$user, sudo $sudo, missing '$missing', $task"
    [[ $code == "$status" ]] || bad "$what: status $code, not $status ($(cat "$work/err"))"
    [[ $out == "$want_out" ]] || bad "$what: printed '$out', not '$want_out'"
    [[ $log == "$want_log" ]] || bad "$what: ran '$log', not '$want_log'"
done

# Packages of one task only: playing needs no test framework, the tests need no lintian.
run ordinary - "libgtest-dev lintian xvfb" play
[[ $code == 0 && -z $out ]] || bad "play asks for test or packaging packages: '$out'"
run ordinary - "libgtest-dev lintian xvfb" test
[[ $out == "$line libgtest-dev xvfb" ]] || bad "test: '$out'"
run ordinary - "libgtest-dev lintian xvfb" package
[[ $out == "$line lintian" ]] || bad "package: '$out'"
run ordinary - "" nonsense
[[ $code == 2 ]] || bad "an unknown task: status $code"

[[ $fail == 0 ]] && echo "deps checks passed"
exit $fail
