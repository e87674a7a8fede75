#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix elsewhere, and runs the installed game
# headless: it must start, find its resources beside its own bin/ folder (not in the build tree)
# and draw the same screenshot as the game in the build tree.
set -euo pipefail
cmake=$1
build=$2
built_game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/first" >"$work/install.log"
mv "$work/first" "$work/moved"
prefix=$work/moved

for f in bin/zire-daziv share/zire-daziv/scene/game.json share/zire-daziv/Lock.png \
         share/applications/zire-daziv.desktop share/icons/hicolor/256x256/apps/zire-daziv.png \
         share/icons/hicolor/scalable/apps/zire-daziv.svg; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ ! -e "$prefix/share/zire-daziv/art" ] || fail "the art sources are installed"
grep -qx 'Exec=zire-daziv' "$prefix/share/applications/zire-daziv.desktop" || fail "the launcher does not start the game"
grep -qx 'Icon=zire-daziv' "$prefix/share/applications/zire-daziv.desktop" || fail "the launcher has no icon"

run() {  # run GAME NAME: a short headless round with a screenshot at frame 30
  env -u DISPLAY -u WAYLAND_DISPLAY "$1" --headless --frames 40 --data-dir "$work/data-$2" \
      --log "$work/$2.log" --screenshot "30:$work/$2.png" >"$work/$2.out" 2>&1
}
run "$prefix/bin/zire-daziv" moved || fail "the moved game exits with $?: $(cat "$work/moved.out")"
run "$built_game" built || fail "the game in the build tree exits with $?"
[ -s "$work/moved.png" ] || fail "the moved game wrote no screenshot"
cmp -s "$work/moved.png" "$work/built.png" || fail "the moved game draws another picture than the build tree's"

# Without its installed scene the moved game must fail to start, not fall back to the build tree.
rm "$prefix/share/zire-daziv/scene/game.json"
status=0
run "$prefix/bin/zire-daziv" noscene || status=$?
[ "$status" -eq 1 ] || fail "the moved game without its scene exits with $status, not 1"
echo "installed, moved and ran: $prefix"
