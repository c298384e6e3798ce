#!/usr/bin/env bash
# `cmake --install` into a throw-away prefix gives a tree that runs on its own: started from
# another working directory (and through a symbolic link in yet another folder) the installed
# executable takes the content beside it, even with KS_CONTENT_DIR naming the clone's content,
# finishes a race without a warning and keeps its store in the player's data folder, not in the
# prefix. The desktop entry and the icon are installed with it.
set -euo pipefail
cmake_command=$1
build=$2
clone_content=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.txt" || { cat "$work/install.txt" >&2; exit 1; }

fail() { echo "$1" >&2; exit 1; }
[ -x "$prefix/bin/kickstand" ] || fail "no executable in $prefix/bin"
[ -f "$prefix/share/kickstand/scenes/index.json" ] || fail "no scene index under share/kickstand"
ls "$prefix"/share/kickstand/generated/sounds/*.wav >/dev/null 2>&1 || fail "the generated sounds were not installed"
grep -q '^Exec=kickstand$' "$prefix/share/applications/kickstand.desktop" || fail "no desktop entry starting kickstand"
grep -q '^Icon=kickstand$' "$prefix/share/applications/kickstand.desktop" || fail "the desktop entry names no icon"
icon=$prefix/share/icons/hicolor/256x256/apps/kickstand.png
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG: $icon"

"$prefix/bin/kickstand" --version | grep -Eq '^kickstand [0-9]+\.[0-9]+\.[0-9]+' || fail "--version printed no version"

mkdir -p "$work/elsewhere" "$work/links" "$work/home"
ln -s "$prefix/bin/kickstand" "$work/links/kickstand"
for program in "$prefix/bin/kickstand" "$work/links/kickstand"; do
    rm -rf "$work/home"/*
    # The clone's content in the environment must not win over the installed copy's own.
    (cd "$work/elsewhere" && HOME=$work/home XDG_DATA_HOME=$work/home/data KS_CONTENT_DIR=$clone_content \
        "$program" --headless --scene Gameplay --set vehicleSelection=Bike --autopilot --seconds 400 --seed 3 \
        --report json >"$work/report.json" 2>"$work/log.txt") || { cat "$work/log.txt" >&2; fail "$program failed"; }
    grep -qF "content from $prefix/share/kickstand (next to the executable)" "$work/log.txt" ||
        { cat "$work/log.txt" >&2; fail "$program did not take the installed content"; }
    grep -Eq '"outcome": "(won|lost)"' "$work/report.json" || { cat "$work/report.json" >&2; fail "the race did not finish"; }
    grep -q '"warnings": 0' "$work/report.json" || { cat "$work/log.txt" >&2; fail "the installed copy warned"; }
    [ -f "$work/home/data/kickstand/settings.db" ] || fail "the store is not in the player's data folder"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "the run wrote into its working directory: $(ls -A "$work/elsewhere")"
    if [ -n "$(find "$prefix" -name 'settings.db*')" ]; then fail "the run wrote a store into the prefix"; fi
done
echo "installed copy: runs from $prefix"
