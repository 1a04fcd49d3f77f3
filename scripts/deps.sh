#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the game.
# Packages already present are skipped; sudo is used when not run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libsdl2-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-quicksand fontconfig
    libxcb-randr0-dev libfontconfig-dev
    xvfb xauth x11-apps x11-utils xdotool imagemagick xdg-utils
    qt6-svg-dev desktop-file-utils appstream
)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-14-dev)
fi
# The Debian package: dpkg-shlibdeps for its dependencies, lintian to check it.
if [[ "${1:-}" == "--package" ]]; then
    packages+=(dpkg-dev fakeroot lintian)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
