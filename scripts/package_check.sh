#!/usr/bin/env bash
# Builds the Debian package, checks it and the desktop files with Debian's tools, then plays the
# game unpacked into a scratch root as a new player would: from an unrelated directory, with an
# empty home of its own, headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-package"
fail() { echo "package check: $*" >&2; exit 1; }

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTALMERO_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/talmero_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack could not make the package"
deb=$(ls "$build"/talmero_*.deb)

echo "-- lintian, desktop-file-validate, appstreamcli, mandoc"
lintian --fail-on error "$deb" 2>/dev/null
desktop-file-validate "$build/dist/talmero.desktop"
appstreamcli validate --no-net "$build"/dist/*.metainfo.xml >/dev/null
mandoc -T lint -W warning "$top"/dist/*.6

echo "-- the unpacked game, played by a new player"
scratch=$(mktemp -d)
# KEEP=1 keeps the scratch root and the screenshots for a look.
trap '[ -n "${KEEP:-}" ] || rm -rf "$scratch"' EXIT
root="$scratch/root" home="$scratch/home" elsewhere="$scratch/elsewhere" work="$scratch/work"
mkdir -p "$root" "$home" "$elsewhere" "$work/reference"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/talmero" data="$root/usr/share/games/talmero"
[ "$(ls "$data"/TAL*.LEX | wc -l)" -eq 8 ] || fail "the package does not hold the eight word lists"
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }
root_before=$(listing "$root")

# play SCRIPT_TEXT [OPTIONS...]: the unpacked game from the unrelated directory, with the home.
play() {
  printf '%b' "$1" > "$work/script.txt"
  shift
  (cd "$elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$game" --headless --no-mouse \
    --script="$work/script.txt" "$@")
}
# The language menu of a game directory that holds exactly the given word lists.
reference_menu() {
  rm -f "$work"/reference/*
  cp "$@" "$work/reference/"
  printf 'screenshot %s\nquit\n' "$work/reference.png" > "$work/reference.txt"
  (cd "$work/reference" && HOME="$scratch/nohome" "$game" --headless --no-mouse \
    --script="$work/reference.txt")
}

play "screenshot $work/menu.png\nquit\n"
reference_menu "$data"/TAL*.LEX
cmp -s "$work/menu.png" "$work/reference.png" || fail "the language menu does not show the eight languages"

# English, EasyVex, "Ready!", the word SAD on the board of seed 1, a name, the listing, Esc.
play "key Down\nkey Enter\nkey Enter\nkey Enter\nwait 3\nkey Right\nkey Right\nkey Enter\nkey Left
key Left\nkey Enter\nkey Right\nkey Enter\nkey Enter\nwait 3000\ntype Tester\nkey Enter\nwait 2
key Enter\nwait 2\nkey Esc\n" --seed=1
hall="$home/.local/share/talmero/TALMERO.HSC"
[ "$(stat -c %s "$hall")" -eq 21600 ] || fail "no Hall of Fame of 21600 bytes in $hall"
[ "$(od -An -t d4 -N 4 "$hall" | tr -d ' ')" -gt 0 ] || fail "the accepted word left no entry"

printf 'cat\ndog\nmouse\n' > "$work/mine.txt"
"$root/usr/games/talmero-lexicon" --language=en --name=Mine "$work/mine.txt" \
  "$home/.local/share/talmero/TALMINE.LEX" >/dev/null
play "screenshot $work/menu.png\nquit\n"
reference_menu "$data"/TAL*.LEX "$home/.local/share/talmero/TALMINE.LEX"
cmp -s "$work/menu.png" "$work/reference.png" || fail "the player's own word list is not in the menu"

[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the current directory: $(ls -A "$elsewhere")"
[ "$(listing "$root")" = "$root_before" ] || fail "the game wrote into its installation"
[ ! -e "$scratch/nohome" ] || fail "a portable game directory made a player's directory"
expected=$'.\n./.local\n./.local/share\n./.local/share/talmero\n./.local/share/talmero/TALMERO.HIS
./.local/share/talmero/TALMERO.HSC\n./.local/share/talmero/TALMERO.LCK\n./.local/share/talmero/TALMINE.LEX'
[ "$(cd "$home" && find . | sort)" = "$expected" ] || fail "the home holds more than the player's directory"
echo "package check: $(basename "$deb") is fine"
