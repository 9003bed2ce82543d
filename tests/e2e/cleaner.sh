#!/bin/bash
# The cleaner under its file name sorbela.dll: exit code 0, and its notice strip (yellow on
# red, 136 x 15 pixels, centred) on the screen during a long cleaning and gone after it.
#   cleaner.sh BIN_DIR HELPER_DIR LARGE_SIZE_MIB
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" cleaner
large=$3

run_cleaner() {  # arguments...; exit status to E2E_STATUS
  E2E_STATUS=0
  (cd "$E2E_DIR" && exec "$(tavik_wine_loader sorbela.dll)" sorbela.dll "$@" </dev/null >/dev/null 2>&1) ||
    E2E_STATUS=$?
}

# Every path ends with 0, whatever the argument text.
for args in "-g 64" "-g64" "-g 0" "" "-G 64" "-g abc"; do
  # shellcheck disable=SC2086
  run_cleaner $args
  e2e_check "sorbela.dll ${args:-(no argument)} exits 0" e2e_equal "$E2E_STATUS" 0
done

# The strip: a window of the cleaner, 136 x 15 pixels, mostly red once it has painted.
strip_painted() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    read -r left top width height < <(e2e_geometry "$w")
    [ "${width}x${height}" = 136x15 ] || continue
    shot=$(e2e_shot painting)
    red=$(e2e_count "$shot" "$left" "$top" "$width" "$height" 'r >= 240 && g <= 40 && b <= 40')
    [ "$red" -ge $((width * height / 2)) ] && return 0
  done
  return 1
}

before=$(e2e_shot before)
start=$(date +%s.%N)
(cd "$E2E_DIR" && exec "$(tavik_wine_loader sorbela.dll)" sorbela.dll -g "$large" </dev/null >/dev/null 2>&1) &
pid=$!
during=
if e2e_hold_when "$pid" 1000 strip_painted; then
  during=$(e2e_shot during)
  resident=$(awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$pid/status")
  kill -CONT "$pid"
  echo "       strip ${width}x${height} at ($left, $top), the cleaner holding $resident MiB;" \
    "screenshot $during"
fi
rm -f "$E2E_SHOTS/$E2E_NAME-painting.png"
e2e_check "a notice strip is on the screen during a cleaning of $large MiB" test -n "$during"
# The fill starts before the notice is made: by the time the strip has painted it is under
# way (the program's own pages under Wine are some 30 MiB).
[ -z "$during" ] ||
  e2e_check "the cleaner holds its memory while the strip shows" e2e_at_least "$resident" 128
e2e_check "the cleaning of $large MiB ends" e2e_wait_end "$pid" 60
end=$(date +%s.%N)
echo "       the cleaning took $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s"
e2e_check "sorbela.dll -g $large exits 0" e2e_equal "$E2E_STATUS" 0

if [ -n "$during" ]; then
  e2e_check "the strip is 136 x 15 pixels" e2e_equal "${width}x${height}" 136x15
  # (1024 - 136) / 2 = 444; (768 - 15) / 2 = 376.5.
  e2e_check "the strip is centred" grep -Eq '^444,37[67]$' <<<"$left,$top"
  total=$((width * height))
  red=$(e2e_count "$during" "$left" "$top" "$width" "$height" 'r >= 240 && g <= 40 && b <= 40')
  yellow=$(e2e_count "$during" "$left" "$top" "$width" "$height" 'r >= 240 && g >= 200 && b <= 60')
  echo "       strip pixels: $red red, $yellow yellow of $total"
  e2e_check "the strip is mostly red (the label)" e2e_at_least "$red" $((total / 2))
  e2e_check "the strip carries yellow text" e2e_at_least "$yellow" 20
fi

after=$(e2e_shot after)
changed=$(paste -d' ' <(e2e_pixels "$before" 444 376 136 16) <(e2e_pixels "$after" 444 376 136 16) |
  awk '$3 != $8 || $4 != $9 || $5 != $10 { n++ } END { print n + 0 }')
e2e_check "the strip is gone afterwards (screen as before)" e2e_equal "$changed" 0
e2e_finish
