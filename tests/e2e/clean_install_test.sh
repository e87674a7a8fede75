#!/usr/bin/env bash
# A parent's machine: a clean Debian 12 (made with debootstrap, minimal), the package installed
# with apt as a parent would, then the game started the way the desktop menu starts it (the
# launcher's Exec line, the icon it names) and played headless to the same screenshot as the
# build tree's. Needs root, debootstrap and the Debian mirror, and takes minutes: it runs only when
# ZD_CLEAN_DEBIAN names a folder for the clean system (made there once, copied for every run).
set -euo pipefail
cmake=$1
build=$2
built_game=$3
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${ZD_CLEAN_DEBIAN:-}" ] || skip "set ZD_CLEAN_DEBIAN to a folder for a clean Debian 12 to run this"
[ "$(id -u)" = 0 ] || skip "installing into a clean system needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (apt-get install debootstrap)"

base=$ZD_CLEAN_DEBIAN
if [ ! -x "$base/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$build/clean-debian.log" 2>&1 ||
    fail "debootstrap failed: $(tail -5 "$build/clean-debian.log")"
fi

work=$(mktemp -d)
root=$work/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$work"
}
trap cleanup EXIT

"$cmake" --build "$build" --target package >"$work/package.log" 2>&1 || fail "no package: $(tail -20 "$work/package.log")"
shopt -s nullglob
debs=("$build"/zire-daziv_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in $build, found ${#debs[@]}"

cp -a "$base" "$root"
cp "${debs[0]}" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root /bin/bash -c "$1"; }
in_root "export DEBIAN_FRONTEND=noninteractive; apt-get update -q && apt-get install -y -q /tmp/$(basename "${debs[0]}")" \
  >"$work/apt.log" 2>&1 || fail "apt could not install the package: $(tail -20 "$work/apt.log")"

# What the desktop menu runs: the launcher's Exec program, found on the PATH, and its icon.
launcher=/usr/share/applications/zire-daziv.desktop
exec_line=$(in_root "sed -n 's/^Exec=//p' $launcher") || fail "no launcher at $launcher"
program=${exec_line%% *}
in_root "command -v $program" >/dev/null || fail "the launcher's Exec '$exec_line' is not a program on the PATH"
icon=$(in_root "sed -n 's/^Icon=//p' $launcher")
in_root "ls /usr/share/icons/hicolor/*/apps/$icon.png" >/dev/null || fail "the launcher's icon '$icon' is not installed"

in_root "cd /tmp && $exec_line --headless --frames 40 --data-dir /tmp/data --log /tmp/game.log --screenshot 30:/tmp/shot.png" \
  >"$work/run.out" 2>&1 || fail "the installed game exits with $?: $(cat "$work/run.out")"
! grep -q '^error' "$root/tmp/game.log" || fail "the installed game logged errors: $(grep '^error' "$root/tmp/game.log" | head -5)"
env -u DISPLAY -u WAYLAND_DISPLAY "$built_game" --headless --frames 40 --data-dir "$work/data" --log "$work/built.log" \
  --screenshot "30:$work/built.png" >/dev/null 2>&1 || fail "the game in the build tree exits with $?"
cmp -s "$root/tmp/shot.png" "$work/built.png" || fail "the installed game draws another picture than the build tree's"
echo "installed on a clean Debian 12 with apt ($(grep -c '^Setting up' "$work/apt.log") packages set up), started as the launcher says, same screenshot"
