#!/usr/bin/env bash
# Installs every Debian package that building, testing and the demo need, when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-image-formats-plugins libqt6opengl6-dev
  libgl-dev
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont fluidsynth
  libx11-dev libxss-dev libxext-dev
  libjpeg-dev libjpeg-turbo-progs
  libheif-dev libheif-examples libjxl-dev libjxl-tools libavif-bin webp
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick
  util-linux
  fonts-liberation fonts-dejavu-core fontconfig libfontconfig-dev
  dbus at-spi2-core python3 python3-gi python3-pyatspi gir1.2-atspi-2.0
  poppler-utils
  libxinerama-dev xserver-xorg-core xserver-xorg-video-dummy xserver-xephyr
  clang libclang-rt-14-dev llvm
  qt6-wayland qt6-base-private-dev libwayland-dev wayland-protocols libwayland-bin weston
)

twice=$(printf '%s\n' "${PACKAGES[@]}" | sort | uniq -d)
if [ -n "$twice" ]; then
  echo "install-deps: named twice in the package list: $twice" >&2
  exit 1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
