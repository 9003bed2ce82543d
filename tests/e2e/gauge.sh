#!/bin/bash
# The gauge at its first start: window, place, round shape, and the colours of its face.
#   gauge.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" gauge

before=$(e2e_shot before)
e2e_start_meter
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) ||
  e2e_fatal "a window titled '$E2E_GAUGE_TITLE' appears"
e2e_check "a window titled '$E2E_GAUGE_TITLE' appears" true

read -r left top width height < <(e2e_geometry "$w")
echo "       geometry ${width}x${height} at ($left, $top)"
e2e_check "the window is 95 x 95 pixels" e2e_equal "${width}x${height}" 95x95
# Centred in twips: (15360 - 1425) / 2 = 6967.5 -> 6968 and (11520 - 1425) / 2 = 5047.5 -> 5048
# (halves to even), 464.53 and 336.53 pixels, so the window stands at pixel (465, 337).
e2e_check "the window is centred on the screen" e2e_equal "$left,$top" 465,337

shape=$(xwininfo -shape -id "$w")
e2e_check "the window has an X shape (its region)" grep -q 'Window shape extents' <<<"$shape"

# The face is painted after the window maps: wait until the centre is light.
cx=$((left + 47))
cy=$((top + 47))
for _ in $(seq 1 50); do
  shot=$(e2e_shot face)
  read -r r g b < <(e2e_pixel "$shot" "$((cx + 6))" "$((cy + 2))")
  [ "$r" -ge 180 ] && [ "$g" -ge 180 ] && break
  sleep 0.2
done
sleep 0.5
shot=$(e2e_shot face)
echo "       screenshot $shot"

# Outside the ellipse the screen shows what was there before the meter started.
corners_kept=0
corners_meaningful=0
for corner in "$left $top" "$((left + 94)) $top" "$left $((top + 94))" "$((left + 94)) $((top + 94))"; do
  read -r x y <<<"$corner"
  now=$(e2e_pixel "$shot" "$x" "$y")
  was=$(e2e_pixel "$before" "$x" "$y")
  echo "       corner ($x, $y): $now (before: $was)"
  [ "$now" = "$was" ] && corners_kept=$((corners_kept + 1))
  [ "$was" != "0 0 0" ] && corners_meaningful=$((corners_meaningful + 1))
done
if [ "$corners_meaningful" -eq 4 ]; then
  e2e_check "the four corners of the square show the desktop" e2e_equal "$corners_kept" 4
else
  echo "       (the desktop is black like the panel: the corner probe tells nothing)"
fi

# Polar probes around the centre (window pixel 47.5 is the centre; 9.5 pixels per unit).
polar() {  # radius in pixels, angle in degrees clockwise from 3 o'clock -> "x y"
  awk -v cx="$left" -v cy="$top" -v r="$1" -v a="$2" 'BEGIN {
    t = a * 3.14159265358979 / 180
    printf "%d %d\n", int(cx + 47.5 + r * cos(t)), int(cy + 47.5 + r * sin(t)) }'
}
grey_at() { read -r x y < <(polar "$1" "$2"); e2e_pixel "$shot" "$x" "$y"; }

# Lower right, 20 degrees below 3 o'clock: no dial marks, no text, no needle there.
read -r r1 g1 b1 < <(grey_at 45 20)
read -r r2 g2 b2 < <(grey_at 32 20)
read -r r3 g3 b3 < <(grey_at 18 20)
read -r r4 g4 b4 < <(grey_at 6 20)
echo "       gradation at radius 45, 32, 18, 6: ($r1 $g1 $b1) ($r2 $g2 $b2) ($r3 $g3 $b3) ($r4 $g4 $b4)"
e2e_check "the rim has the panel colour (black)" test "$r1" -le 40 -a "$g1" -le 40 -a "$b1" -le 40
e2e_check "the gradation grows lighter toward the centre" test "$r1" -lt "$r2" -a "$r2" -lt "$r3" -a "$r3" -lt "$r4"
e2e_check "the gradation is grey (black toward white)" test "$r3" = "$g3" -a "$g3" = "$b3"

# The centre is white-ish: of eight points 3 pixels out, the needle covers at most two.
light=0
for a in 0 45 90 135 180 225 270 315; do
  read -r r g b < <(grey_at 3 "$a")
  [ "$r" -ge 200 ] && [ "$g" -ge 200 ] && [ "$b" -ge 200 ] && light=$((light + 1))
done
e2e_check "the centre area is white-ish ($light of 8 probes)" e2e_at_least "$light" 5

# The needle: pure red (255) pixels within 25 pixels of the centre, inside the label ring.
red=$(e2e_count "$shot" $((cx - 25)) $((cy - 25)) 52 52 \
  '(x - cx) ^ 2 + (y - cy) ^ 2 <= 625 && r == 255 && g <= 40 && b <= 40' cx="$cx.5" cy="$cy.5")
echo "       needle pixels within 25 px of the centre: $red"
e2e_check "the needle's colour (255) lies along the needle" e2e_at_least "$red" 15

# The readout: white text in its box below the centre (the gradation there is mid-grey).
white=$(e2e_count "$shot" $((cx - 16)) $((cy + 16)) 34 16 'r >= 235 && g >= 235 && b >= 235')
echo "       white readout pixels below the centre: $white"
e2e_check "the readout is drawn in white below the centre" e2e_at_least "$white" 8

# The labels: 0 at 6 o'clock, one every 10 % clockwise; from 8 on in red.
for v in 0 1 2 3 4 5 6 7 8 9 10; do
  i=$((35 + 5 * v))
  radius=38
  [ "$i" -eq 85 ] && radius=35.6
  read -r x y < <(awk -v i="$i" -v r="$radius" -v l="$left" -v t="$top" 'BEGIN {
    a = i * 6.28318530717958 / 70 - 1.570796326794895
    printf "%d %d\n", int(l + 47.5 + r * cos(a)), int(t + 47.5 + r * sin(a)) }')
  reds=$(e2e_count "$shot" $((x - 7)) $((y - 7)) 15 15 'r >= 180 && g <= 90 && b <= 90')
  whites=$(e2e_count "$shot" $((x - 7)) $((y - 7)) 15 15 'r >= 200 && g >= 200 && b >= 200')
  echo "       label $v near ($x, $y): $reds red, $whites white pixels"
  if [ "$v" -ge 8 ]; then
    e2e_check "label $v is red" e2e_at_least "$reds" 4
  else
    e2e_check "label $v is white" e2e_at_least "$whites" 4
  fi
done

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_finish
