#!/usr/bin/env bash
# Checks the Debian package: lintian finds nothing to say (an error or a warning fails the check),
# its menu entry passes desktop-file-validate, and installed into a clean Debian 12 root it works:
# `VmPlexa /S /t` plays a show on a virtual X server, without a display `VmPlexa` ends with one
# line and status 1, and `man VmPlexa` answers.
#   scripts/check-package.sh [BUILD]      (as root; needs debootstrap and network access to Debian)
# The clean root is kept in BUILD/package-root between runs (remove it for a fresh one).
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
ROOT="$BUILD/package-root"
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
  echo "check-package: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi
# The tools of the check, installed when missing: command and Debian package.
need() { command -v "$1" >/dev/null || apt-get install -y -qq --no-install-recommends "$2" >/dev/null; }
need debootstrap debootstrap
need lintian lintian
need desktop-file-validate desktop-file-utils
shopt -s nullglob
debs=("$BUILD"/vuemont-plexa_*.deb)
if [ ${#debs[@]} -eq 0 ]; then
  echo "check-package: no package in $BUILD; run make package first" >&2
  exit 1
fi
DEB=${debs[-1]}
echo "Package: $(basename "$DEB") ($(du -h "$DEB" | cut -f1))"

# lintian warns against running as root; it only reads the package, so a user without rights does.
lint() {
  if runuser -u nobody -- test -r "$DEB" 2>/dev/null; then runuser -u nobody -- lintian "$@"; else lintian "$@"; fi
}
echo "lintian:"
status=0
report=$(lint --info --fail-on error,warning "$DEB" 2>&1) || status=$?
[ -n "$report" ] && printf '%s\n' "$report" | sed 's/^/  /' || echo "  nothing to report"
[ "$status" -eq 0 ] || { echo "check-package: lintian found errors or warnings in the package" >&2; exit 1; }

entry=$(mktemp -d)
dpkg-deb -x "$DEB" "$entry"
echo "desktop-file-validate:"
validation=$(desktop-file-validate "$entry/usr/share/applications/vuemont-plexa.desktop" 2>&1) || status=$?
rm -rf "$entry"
[ -n "$validation" ] && printf '%s\n' "$validation" | sed 's/^/  /' || echo "  nothing to report"
[ "$status" -eq 0 ] && [ -z "$validation" ] ||
  { echo "check-package: the menu entry does not pass desktop-file-validate" >&2; exit 1; }

if [ ! -x "$ROOT/usr/bin/apt-get" ]; then
  echo "Making a clean Debian 12 root in $ROOT ..."
  rm -rf "$ROOT"
  debootstrap --variant=minbase bookworm "$ROOT" "$MIRROR" >"$BUILD/package-root.log" 2>&1 ||
    { tail -20 "$BUILD/package-root.log" >&2; exit 1; }
fi

cleanup() {
  for m in dev/pts dev proc sys; do mountpoint -q "$ROOT/$m" && umount -l "$ROOT/$m"; done
}
trap cleanup EXIT
mount --bind /dev "$ROOT/dev"
mount --bind /dev/pts "$ROOT/dev/pts"
mount -t proc proc "$ROOT/proc"
mount -t sysfs sys "$ROOT/sys"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"

in_root() { chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

cp "$DEB" "$ROOT/tmp/vuemont-plexa.deb"
echo "Installing the package and a virtual X server ..."
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  /tmp/vuemont-plexa.deb xvfb xauth man-db >/dev/null

# A show to play: the project's demo generator writes one (it is not part of the package).
cp "$BUILD/bin/demo-show" "$ROOT/tmp/demo-show"
rm -rf "$ROOT/tmp/demo"
in_root /tmp/demo-show /tmp/demo >/dev/null
echo "Playing the demo show with VmPlexa /S /t ..."
in_root sh -c 'export HOME=/tmp/demo/home XDG_RUNTIME_DIR=/tmp/demo/run; mkdir -p -m 700 $XDG_RUNTIME_DIR;
  timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE=/tmp/demo/sound.raw VmPlexa /S /t --snapshot-dir=/tmp/demo --passes=1'
slides=("$ROOT"/tmp/demo/slide-*.png)
echo "Slides shown and saved: ${#slides[@]}"
[ ${#slides[@]} -gt 0 ] || { echo "check-package: the show played no slide" >&2; exit 1; }

echo "VmPlexa --version: $(in_root VmPlexa --version)"
status=0
answer=$(in_root VmPlexa 2>&1) || status=$?
echo "VmPlexa without a display (status $status): $answer"
[ "$status" -eq 1 ] && [ "$(printf '%s\n' "$answer" | wc -l)" -eq 1 ] ||
  { echo "check-package: without a display VmPlexa does not end with one line and status 1" >&2; exit 1; }

echo "man VmPlexa:"
in_root env MANWIDTH=80 man VmPlexa | head -4
in_root env MANWIDTH=80 man VmPlexa | grep -q "slide-show presenter" ||
  { echo "check-package: man VmPlexa does not answer" >&2; exit 1; }
in_root test -f /usr/share/applications/vuemont-plexa.desktop
echo "check-package: the package installs, plays a show and has its manual page"
