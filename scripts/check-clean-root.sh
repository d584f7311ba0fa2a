#!/usr/bin/env bash
# Runs the README's `make test` in a clean Debian 12 root, the way a new user meets the project:
#   root  `make test` as root, which installs the missing Debian packages itself;
#   user  `make test` as a normal user, who is told one `sudo apt-get install ...` line; that line
#         is run as root (the root has no sudo), then `make test` again as the user.
#   scripts/check-clean-root.sh [BUILD] [root|user|both]   (as root; needs debootstrap, git and
#                                                           network access to Debian)
# The committed HEAD of this checkout is cloned into each root; uncommitted changes are not seen.
# The untouched Debian root is kept in BUILD/clean-root/base between runs (remove it for a new
# one); each run works in a fresh copy of it, BUILD/clean-root/<run>, and logs to <run>.log.
# JOBS (default 4) is passed to make. Only `make` is added to the Debian root: the README's
# commands need it.
set -euo pipefail

SOURCE=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
BUILD=$(mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)
RUNS=${2:-both}
JOBS=${JOBS:-4}
HERE="$BUILD/clean-root"
BASE="$HERE/base"
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
USER_NAME=newuser

case "$RUNS" in
  root | user) ;;
  both) RUNS="root user" ;;
  *) echo "usage: scripts/check-clean-root.sh [BUILD] [root|user|both]" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  echo "check-clean-root: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
mkdir -p "$HERE"

ROOT=
unmount_root() {
  [ -n "$ROOT" ] || return 0
  for m in dev/shm dev/pts dev proc sys; do
    if mountpoint -q "$ROOT/$m"; then umount -l "$ROOT/$m"; fi
  done
}
trap unmount_root EXIT

mount_root() {
  ROOT=$1
  mount --bind /dev "$ROOT/dev"
  mount --bind /dev/pts "$ROOT/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$ROOT/dev/shm"
  mount -t proc proc "$ROOT/proc"
  mount -t sysfs sys "$ROOT/sys"
  cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
}

# A login-like environment: what a console session has, and nothing of this machine's.
in_root() { chroot "$ROOT" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
  LANG=C.UTF-8 TERM=dumb "$@"; }

if [ ! -x "$BASE/usr/bin/make" ]; then
  echo "Making a clean Debian 12 root in $BASE ..."
  rm -rf "$BASE"
  debootstrap --variant=minbase bookworm "$BASE" "$MIRROR" >"$HERE/base.log" 2>&1 ||
    { tail -20 "$HERE/base.log" >&2; exit 1; }
  mount_root "$BASE"
  { in_root apt-get update -qq &&
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make; } \
    >>"$HERE/base.log" 2>&1 || { tail -20 "$HERE/base.log" >&2; exit 1; }
  in_root apt-get clean
  unmount_root
  ROOT=
fi

# A fresh copy of the base root with the checkout cloned into HOME; echoes nothing.
fresh_root() {
  local run=$1 home=$2
  ROOT="$HERE/$run"
  rm -rf "$ROOT"
  cp -a "$BASE" "$ROOT"
  mount_root "$ROOT"
  git clone -q --no-hardlinks "$SOURCE" "$ROOT$home/vuemont"
}

# The test run's closing: CTest's count of passed and failed tests, then the last lines.
closing_lines() {
  grep -E '^[0-9]+% tests passed' "$1" | tail -1
  tail -n 4 "$1"
}

run_as_root() {
  local log="$HERE/root.log"
  fresh_root root /root
  echo "== as root: make test (commit $(git -C "$ROOT/root/vuemont" log -1 --format=%h)) =="
  local status=0
  in_root env HOME=/root sh -c "cd /root/vuemont && make test JOBS=$JOBS" >"$log" 2>&1 || status=$?
  closing_lines "$log"
  echo "== as root: make test ended with status $status (log: $log) =="
  unmount_root
  ROOT=
  return $status
}

run_as_user() {
  local log="$HERE/user.log" home=/home/$USER_NAME
  fresh_root user "$home.tmp"
  in_root useradd -m -s /bin/bash "$USER_NAME"
  mv "$ROOT$home.tmp/vuemont" "$ROOT$home/vuemont"
  rmdir "$ROOT$home.tmp"
  in_root chown -R "$USER_NAME:" "$home/vuemont"
  as_user() { in_root runuser -u "$USER_NAME" -- env HOME="$home" USER="$USER_NAME" LOGNAME="$USER_NAME" \
    sh -c "cd $home/vuemont && $1"; }
  echo "== as $USER_NAME: make test (commit $(git -c safe.directory='*' -C "$ROOT$home/vuemont" log -1 --format=%h)) =="
  local status=0
  as_user "make test JOBS=$JOBS" >"$log" 2>&1 || status=$?
  local line
  line=$(sed -n 's/^ *sudo \(apt-get install .*\)$/\1/p' "$log" | tail -1)
  if [ "$status" -eq 0 ] || [ -z "$line" ]; then
    tail -6 "$log"
    echo "check-clean-root: the first make test as a normal user did not name a sudo apt-get line" >&2
    unmount_root
    ROOT=
    return 1
  fi
  echo "told to run: sudo $line"
  echo "== as root: $line ==" >>"$log"
  in_root env DEBIAN_FRONTEND=noninteractive sh -c "apt-get update -qq && $line" >>"$log" 2>&1 ||
    { tail -6 "$log"; echo "check-clean-root: the printed apt-get line failed" >&2; unmount_root; ROOT=; return 1; }
  echo "== as $USER_NAME: make test again ==" | tee -a "$log"
  status=0
  as_user "make test JOBS=$JOBS" >>"$log" 2>&1 || status=$?
  closing_lines "$log"
  echo "== as $USER_NAME: make test ended with status $status (log: $log) =="
  unmount_root
  ROOT=
  return $status
}

failed=0
for run in $RUNS; do
  "run_as_$run" || failed=1
done
exit $failed
