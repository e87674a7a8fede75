#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix elsewhere, and runs the installed game
# headless: it must start, find its resources beside its own bin/ folder (not in the build tree)
# and draw the same screenshot as the game in the build tree.
set -euo pipefail
cmake=$1
build=$2
built_game=$3
source "$(dirname "$0")/installed_game.sh"

"$cmake" --install "$build" --prefix "$work/first" >"$work/install.log"
mv "$work/first" "$work/moved"
prefix=$work/moved

check_tree "$prefix" installed
grep -qx 'Exec=zire-daziv' "$prefix/share/applications/zire-daziv.desktop" || fail "the launcher does not start the game"
grep -qx 'Icon=zire-daziv' "$prefix/share/applications/zire-daziv.desktop" || fail "the launcher has no icon"

draws_as_built "$prefix/bin/zire-daziv" moved "$built_game"

# Without its installed scene the moved game must fail to start, not fall back to the build tree.
rm "$prefix/share/zire-daziv/scene/game.json"
status=0
run "$prefix/bin/zire-daziv" noscene || status=$?
[ "$status" -eq 1 ] || fail "the moved game without its scene exits with $status, not 1"
echo "installed, moved and ran: $prefix"
