#!/bin/bash
# The README's command for the Linux desktop, as a user without a display runs it:
# scripts/run-meter --native builds the desktop programs, shows the meter on a virtual
# display, photographs it and closes it, saving its settings beside the program.
set -uo pipefail
root="$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)"
out=$(env -u DISPLAY "$root/scripts/run-meter" --native </dev/null 2>&1)
status=$?
echo "$out"
fail() { echo "run-meter-native: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "run-meter --native ended with $status"
shot=$(sed -n 's/^run-meter: screenshot //p' <<<"$out")
[ -n "$shot" ] && [ -s "$shot" ] || fail "no screenshot named"
# The display's root is white; the gauge's rim and dial are dark: a face of Size 95 has some
# thousands of dark pixels, a screen without it none.
dark=$(convert "$shot" -depth 8 rgb:- | od -An -v -tu1 -w3 |
  awk 'NF == 3 && $1 <= 60 && $2 <= 60 && $3 <= 60 { n++ } END { print n + 0 }')
[ "$dark" -ge 1000 ] || fail "the screenshot shows no gauge ($dark dark pixels)"
ini="$root/build/gtk/bin/tavik.ini"
grep -q "^run-meter: settings saved to $ini" <<<"$out" || fail "no settings saved"
grep -q '^\[Setting\]' "$ini" && grep -q '^Left=' "$ini" || fail "$ini holds no position"
echo "run-meter-native: the gauge shown ($dark dark pixels), its settings in $ini"
