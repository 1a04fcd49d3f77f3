#!/usr/bin/env bash
# Installs the Debian packages one task needs, skipping those already there:
#   deps.sh play       build the game and play it
#   deps.sh test       that and everything the tests and benchmarks use
#   deps.sh package    play's packages and the tools that make and check the Debian package
#   deps.sh fuzz       test's packages, clang and clang-format (fuzzers, CI's checks)
# Not root: apt-get runs through sudo. Where there is no sudo, or sudo refuses, it prints
# the one command to run as root and ends with status 1 before it changes anything.
set -euo pipefail

task=${1:-play}
# Building: compiler, CMake, Qt (Svg for the icon generator, the translation tools), SDL2,
# the fonts the game embeds. Playing: xdg-open for the guide (Qt brings its X11 plugin).
play=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
    libsdl2-dev libfontconfig-dev libxcb-randr0-dev
    fonts-liberation2 fonts-quicksand fontconfig
    xdg-utils
)
# The tests' frameworks, their private X server and its tools, the desktop validators, and
# a private accessibility bus with a screen reader's client library.
test=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-apps x11-utils xdotool imagemagick
    desktop-file-utils appstream
    at-spi2-core python3-pyatspi dbus-x11 dbus-daemon
)
# dpkg-shlibdeps and file for CPack's dependencies, strip, lintian and the validators.
package=(dpkg-dev fakeroot file binutils lintian desktop-file-utils appstream)
fuzz=(clang libclang-rt-14-dev clang-format)

case $task in
    play) packages=("${play[@]}") ;;
    test) packages=("${play[@]}" "${test[@]}") ;;
    package) packages=("${play[@]}" "${package[@]}") ;;
    fuzz) packages=("${play[@]}" "${test[@]}" "${fuzz[@]}") ;;
    *) echo "usage: deps.sh play|test|package|fuzz" >&2; exit 2 ;;
esac

# One query for all of them: the installed ones answer "install ok installed".
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
            awk '$NF == "installed" && $(NF-1) == "ok" {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    # sudo -v asks for the password where sudo wants one, and fails where sudo is not
    # allowed or cannot ask.
    if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
        echo "These packages are missing: ${missing[*]}" >&2
        echo "Install them as root, then run this again:" >&2
        echo "$line"
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
