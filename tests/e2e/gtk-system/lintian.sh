#!/bin/bash
# The Debian package as a reviewer reads it: lintian (-EviIL +pedantic) on the package of
# this build reports no error and no warning, and its AppStream metadata validates. The
# informational tags that remain are listed. Skipped where lintian or appstreamcli is missing
# (scripts/deps installs both).
#   lintian.sh BUILD_DIR CPACK VERSION
set -uo pipefail
build=$1 cpack=$2 version=$3
for tool in lintian appstreamcli; do
  command -v "$tool" >/dev/null || { echo "  SKIP $tool is not installed"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {  # description, then a command whose success is the check
  local what=$1
  shift
  if "$@"; then echo "  ok   $what"; passed=$((passed + 1))
  else echo "  FAIL $what"; failed=$((failed + 1)); fi
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "  FAIL cpack makes the package"; exit 1; }
deb="$work/tavik_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "  FAIL cpack makes $deb"; exit 1; }

lintian -EviIL +pedantic "$deb" >"$work/lintian.log" 2>&1
tags=$(grep -E '^[EWIPX]: ' "$work/lintian.log" | sort -u)
echo "       lintian:"
sed 's/^/         /' <<<"$tags"
check "lintian runs on the package" grep -q '^N: ' "$work/lintian.log"
check "lintian reports no error or warning" \
  test -z "$(grep -E '^[EW]: ' <<<"$tags")"

dpkg -x "$deb" "$work/root"
metainfo=$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
check "the package holds AppStream metadata" test -n "$metainfo"
# Offline: the homepage is not fetched.
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1
status=$?
sed 's/^/         /' "$work/appstream.log"
check "appstreamcli validates it" test "$status" -eq 0
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
check "its id ($id) names the desktop entry" test -f "$work/root/usr/share/applications/$id.desktop"

echo "lintian: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
