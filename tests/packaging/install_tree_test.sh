#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree: exactly the programs,
# desktop entries, metadata, icons, file types, manual pages and package documents, each
# valid where a validator exists for it.
#
#   install_tree_test.sh BUILD_FOLDER VERSION
set -euo pipefail
build="$1"
version="$2"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$dest/usr"

expected="bin/trwk
bin/trwkils
bin/trwkndb
bin/trwkvor
share/applications/org.tarnwick2000.trwkils.desktop
share/applications/org.tarnwick2000.trwkndb.desktop
share/applications/org.tarnwick2000.trwkvor.desktop
share/doc/tarnwick2000/changelog.gz
share/doc/tarnwick2000/copyright
share/icons/hicolor/128x128/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/128x128/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/128x128/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/16x16/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/16x16/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/16x16/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/22x22/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/22x22/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/22x22/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/24x24/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/24x24/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/24x24/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/256x256/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/256x256/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/256x256/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/32x32/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/32x32/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/32x32/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/48x48/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/48x48/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/48x48/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/64x64/apps/org.tarnwick2000.trwkils.png
share/icons/hicolor/64x64/apps/org.tarnwick2000.trwkndb.png
share/icons/hicolor/64x64/apps/org.tarnwick2000.trwkvor.png
share/icons/hicolor/scalable/apps/org.tarnwick2000.trwkils.svg
share/icons/hicolor/scalable/apps/org.tarnwick2000.trwkndb.svg
share/icons/hicolor/scalable/apps/org.tarnwick2000.trwkvor.svg
share/man/man1/trwk.1.gz
share/man/man1/trwkils.1.gz
share/man/man1/trwkndb.1.gz
share/man/man1/trwkvor.1.gz
share/metainfo/org.tarnwick2000.trwkils.metainfo.xml
share/metainfo/org.tarnwick2000.trwkndb.metainfo.xml
share/metainfo/org.tarnwick2000.trwkvor.metainfo.xml
share/mime/packages/tarnwick2000.xml"
actual="$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
[ "$(cd "$dest" && find . -mindepth 1 -maxdepth 1)" = "./usr" ] || fail "something installed outside /usr"
[ "$actual" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ')"

for program in trwk trwkils trwkvor trwkndb; do
  [ -x "$usr/bin/$program" ] || fail "$program is not executable"
  out="$("$usr/bin/$program" --version)" || fail "$program --version failed"
  [ "$out" = "$program $version" ] || fail "$program --version says \"$out\""
done

# The programs' own command line: usage, and refusals before any window opens.
for kind in ils vor ndb; do
  program="$usr/bin/trwk$kind"
  [ "$("$program" --help | head -1)" = "usage: trwk$kind [FILE.$kind]" ] || fail "trwk$kind --help"
  "$program" --version >/dev/full 2>/dev/null && fail "trwk$kind --version to a full output exits 0"
  # Read before the window system is reached: no display is needed.
  for args in "a.$kind b.$kind" "--frobnicate"; do
    # shellcheck disable=SC2086
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $args >/dev/null 2>"$dest/err" ||
      code=$?
    [ "$code" -eq 2 ] || fail "trwk$kind $args exits $code"
    grep -q "^usage: trwk$kind " "$dest/err" || fail "trwk$kind $args shows no usage"
  done
  grep -qx "trwk$kind: unknown option --frobnicate" "$dest/err" || fail "trwk$kind names no option"
done

for kind in ils vor ndb; do
  entry="$usr/share/applications/org.tarnwick2000.trwk$kind.desktop"
  word="$(echo "$kind" | tr a-z A-Z)"
  grep -qxF "Exec=trwk$kind %f" "$entry" || fail "$entry: no Exec with %f"
  grep -qxF "Name=Tarnwick 2000 $word" "$entry" || fail "$entry: wrong Name"
  grep -qxF "MimeType=application/x-tarnwick2000-$kind;application/x-fs2000-navaid-bgl;" "$entry" ||
    fail "$entry: wrong MimeType"
  # One main category: the menu shows one entry per program.
  grep -qxF "Categories=Utility;Qt;" "$entry" || fail "$entry: wrong Categories"
  grep -qxF "Icon=org.tarnwick2000.trwk$kind" "$entry" || fail "$entry: wrong Icon"
  # Not even a hint.
  report="$(desktop-file-validate "$entry" 2>&1)" || fail "$entry: desktop-file-validate: $report"
  [ -z "$report" ] || fail "$entry: $report"
  appstreamcli validate --no-net --no-color "$usr/share/metainfo/org.tarnwick2000.trwk$kind.metainfo.xml" \
    >/dev/null || fail "trwk$kind metainfo does not validate"
  icon="$usr/share/icons/hicolor/scalable/apps/org.tarnwick2000.trwk$kind.svg"
  rsvg-convert -w 16 -h 16 "$icon" -o "$dest/icon.png" || fail "$icon does not render"
  for size in 16 22 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x$size/apps/org.tarnwick2000.trwk$kind.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is no $size px PNG"
  done
done

# The file types: the databases by extension in any letter case (no "cs" flag), the VOR
# type ahead of the older type that shares the extension; the navaid BGL file by its
# header alone, since the simulator's other scenery files share its extension.
update-mime-database "$usr/share/mime" >/dev/null 2>&1
globs="$usr/share/mime/globs2"
for line in "50:application/x-tarnwick2000-ils:*.ils" "60:application/x-tarnwick2000-vor:*.vor" \
            "50:application/x-tarnwick2000-ndb:*.ndb"; do
  grep -qxF "$line" "$globs" || fail "globs2 lacks $line"
done
grep -q "bgl" "$globs" && fail "globs2 claims the .bgl extension: $(grep bgl "$globs")"
type_of() {
  XDG_DATA_HOME="$usr/share" XDG_DATA_DIRS="$usr/share:/usr/share" \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
source="$(dirname "$0")/../../examples"
"$usr/bin/trwk" compile "$source/lszh.vor" -o "$dest/vor.bgl" >/dev/null
"$usr/bin/trwk" compile "$source/lszh.ndb" -o "$dest/ndb.bgl" >/dev/null
head -c 4096 /dev/zero >"$dest/other.bgl"
for file in vor.bgl ndb.bgl; do
  [ "$(type_of "$dest/$file")" = application/x-fs2000-navaid-bgl ] ||
    fail "$file is $(type_of "$dest/$file")"
done
[ "$(type_of "$dest/other.bgl")" != application/x-fs2000-navaid-bgl ] ||
  fail "a BGL file of zeros counts as a navaid file"

for page in trwk trwkils trwkvor trwkndb; do
  file="$usr/share/man/man1/$page.1.gz"
  gzip -t "$file" || fail "$file is no gzip file"
  warnings="$(zcat "$file" | groff -man -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  zcat "$file" | grep -q "^\.TH ${page^^} 1 " || fail "$page.1 has no section 1 title"
done
# The trwk page documents every command, each form of its synopsis on lines of its own that
# continue indented past the command's name.
for command in list compile extract magvar import check help; do
  zcat "$usr/share/man/man1/trwk.1.gz" | grep -A1 -x "\.SY trwk" | grep -qx "\.B $command" ||
    fail "trwk.1 lacks $command"
done
synopsis="$(zcat "$usr/share/man/man1/trwk.1.gz" | MANWIDTH=80 man -l - 2>/dev/null |
  sed -n '/^SYNOPSIS/,/^DESCRIPTION/p')"
grep -A1 "^       trwk import " <<<"$synopsis" | tail -1 | grep -q "^            [^ ]" ||
  fail "trwk.1: the import synopsis does not continue indented: $synopsis"

[ "$failures" -eq 0 ] && echo "install tree complete"
exit $((failures > 0))
