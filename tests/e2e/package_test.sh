#!/usr/bin/env bash
# Builds the Debian package, checks what it holds and what it depends on, unpacks it (as a parent's
# machine would install it, under /usr, here inside a temporary folder) and runs the unpacked game
# headless: it must draw the same screenshot as the game in the build tree.
set -euo pipefail
cmake=$1
build=$2
built_game=$3
source "$(dirname "$0")/installed_game.sh"

"$cmake" --build "$build" --target package >"$work/package.log" 2>&1 || fail "no package: $(tail -20 "$work/package.log")"
shopt -s nullglob
debs=("$build"/zire-daziv_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in $build, found ${#debs[@]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 libpango-1.0-0 libpangocairo-1.0-0 libsqlite3-0 \
           libpng16-16 libnotify4 libc6 libstdc++6 fonts-comfortaa fonts-dejavu-core; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" ||
    fail "the package does not depend on $lib: $depends"
done

dpkg-deb -x "$deb" "$work/root"
prefix=$work/root/usr
check_tree "$prefix" "in the package"
shopt -s globstar
sound=("$prefix"/share/zire-daziv/**/*.wav)
[ ${#sound[@]} -gt 0 ] || fail "the package holds no sound"
# Stripped: a parent's download carries no debugging data.
! readelf -S "$prefix/bin/zire-daziv" | grep -q '\.debug_info' || fail "the program keeps its debugging data"

draws_as_built "$prefix/bin/zire-daziv" unpacked "$built_game"
echo "packaged, unpacked and ran: $(basename "$deb") ($(du -h "$deb" | cut -f1)); depends on: $depends"
