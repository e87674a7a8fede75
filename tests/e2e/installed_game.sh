# The checks the install and package tests share, sourced by both: what an installed tree must hold,
# and that the game in it draws what the game in the build tree draws. Sets $work (removed on exit)
# and fail().
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# check_tree PREFIX WHERE: the game, its scene, art and launcher are under PREFIX; the art sources not.
check_tree() {
  local f
  for f in bin/zire-daziv share/zire-daziv/scene/game.json share/zire-daziv/Lock.png \
           share/applications/zire-daziv.desktop share/icons/hicolor/256x256/apps/zire-daziv.png \
           share/icons/hicolor/scalable/apps/zire-daziv.svg; do
    [ -f "$1/$f" ] || fail "$f is not $2"
  done
  [ ! -e "$1/share/zire-daziv/art" ] || fail "the art sources are $2"
}

run() {  # run GAME NAME: a short headless round with a screenshot at frame 30
  env -u DISPLAY -u WAYLAND_DISPLAY "$1" --headless --frames 40 --data-dir "$work/data-$2" \
      --log "$work/$2.log" --screenshot "30:$work/$2.png" >"$work/$2.out" 2>&1
}

# draws_as_built GAME NAME BUILT_GAME: GAME runs and draws the same first screen as BUILT_GAME.
draws_as_built() {
  run "$1" "$2" || fail "the $2 game exits with $?: $(cat "$work/$2.out")"
  run "$3" built || fail "the game in the build tree exits with $?"
  [ -s "$work/$2.png" ] || fail "the $2 game wrote no screenshot"
  cmp -s "$work/$2.png" "$work/built.png" || fail "the $2 game draws another picture than the build tree's"
}
