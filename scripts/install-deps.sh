#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pinvale need,
# and only those that are missing. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libxcb1-dev libxcb-xfixes0-dev
  libical-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue
  librsvg2-bin dpkg-dev file
  desktop-file-utils appstream
  dbus-daemon dunst xvfb weston qt6-wayland
)
# clang gives the fuzz targets; they are skipped without it, so it is asked
# for only when the caller wants the full test set.
if [ "${PINVALE_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-dev)
fi
# scripts/screenshots.sh drives the program in a virtual X server.
if [ "${PINVALE_WITH_SCREENSHOTS:-0}" = 1 ]; then
  packages+=(openbox imagemagick xdotool x11-xserver-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Pinvale needs these Debian packages and cannot install them without root or sudo: ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq || true
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
