#!/usr/bin/env bash
# The package's version (scripts/package-version) in a scratch git repository: each later
# commit, and uncommitted changes, order after what came before (as dpkg compares them), a
# commit tagged with the project's version is that version alone, and a tree without git
# history is too.
#
#   package_version_test.sh SOURCE_FOLDER
set -euo pipefail
script="$1/scripts/package-version"
repo="$(mktemp -d)"
trap 'rm -rf "$repo"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
later() { dpkg --compare-versions "$1" gt "$2" || fail "$1 does not order after $2"; }

echo 'project(tarnwick2000 VERSION 3.00 LANGUAGES CXX)' >"$repo/CMakeLists.txt"
[ "$("$script" "$repo")" = "3.00" ] || fail "outside git: $("$script" "$repo")"

export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
commit() {
  echo "$1" >"$repo/file"
  git -C "$repo" add -A
  GIT_COMMITTER_DATE="$2" GIT_AUTHOR_DATE="$2" git -C "$repo" commit -qm "$1"
}
git -C "$repo" init -q
commit first "2026-01-02T10:00:00+01:00"
first="$("$script" "$repo")"
[[ "$first" =~ ^3\.00\+git20260102090000\.[0-9a-f]{8}$ ]] || fail "first commit: $first"
[ "$("$script" "$repo")" = "$first" ] || fail "two builds of one commit differ"
later "$first" 3.00

commit second "2026-01-02T10:00:01+01:00"
second="$("$script" "$repo")"
later "$second" "$first"

echo change >>"$repo/file"
changed="$("$script" "$repo")"
later "$changed" "$second"
git -C "$repo" checkout -q file

git -C "$repo" tag v3.00
[ "$("$script" "$repo")" = "3.00" ] || fail "tagged: $("$script" "$repo")"
echo change >>"$repo/file"
later "$("$script" "$repo")" 3.00
git -C "$repo" checkout -q file
commit third "2026-01-03T00:00:00Z"
later "$("$script" "$repo")" 3.00

[ "$failures" -eq 0 ] && echo "package versions order"
exit $((failures > 0))
