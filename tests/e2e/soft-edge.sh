#!/bin/bash
# The layered gauge's soft edge and smooth needle at Sizes 95, 150 and 768: with a compositor
# the edge row blends the black rim into the desktop; without one the outside stays the
# desktop and the pointer passes through it there.
#   soft-edge.sh BIN_DIR HELPER_DIR composited|plain
source "$(dirname "$(readlink -f "$0")")/lib.sh"
mode=${3:-composited}

# A display of the test's own that keeps its root picture when clients leave (-noreset).
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
edge_xvfb=$!
tavik_at_exit "kill $edge_xvfb 2>/dev/null || true"
for _ in $(seq 1 100); do
  n=$(tr -dc 0-9 <"$fdfile")
  [ -n "$n" ] && break
  sleep 0.1
done
rm -f "$fdfile"
[ -n "$n" ] || { echo "  FAIL a display starts"; exit 1; }
export DISPLAY=":$n"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

e2e_init "$1" "$2" "soft-edge-$mode"

# The desktop: one colour, unlike the panel's black and the gradation's greys.
desk_r=48 desk_g=96 desk_b=160
hsetroot -solid "#3060a0" >/dev/null 2>&1 || e2e_fatal "hsetroot sets the root picture"
if [ "$mode" = composited ]; then
  picom --backend xrender --config /dev/null </dev/null >/dev/null 2>&1 &
  compositor=$!
  tavik_at_exit "kill $compositor 2>/dev/null || true"
  sleep 1.5
  e2e_check "the compositor (picom, xrender) runs" e2e_running "$compositor"
fi

for size in 95 150 768; do
  echo "       -- Size $size"
  e2e_write_ini "Size=$size"
  # Away from the gauge, whose tip would show beside it.
  xdotool mousemove 1010 760
  e2e_start_meter
  w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) ||
    e2e_fatal "the gauge of Size $size appears"
  read -r left top width height < <(e2e_geometry "$w")
  e2e_check "Size $size: the window is $size x $size" e2e_equal "${width}x${height}" "${size}x$size"
  # The face is on the screen once the centre is light.
  c=$(((size + 1) / 2))
  for _ in $(seq 1 50); do
    shot=$(e2e_shot "$size")
    read -r r g b < <(e2e_pixel "$shot" "$((left + c + size / 15))" "$((top + c + size / 40))")
    [ "$r" -ge 150 ] && [ "$g" -ge 150 ] && break
    sleep 0.2
  done
  sleep 0.5
  shot=$(e2e_shot "$size")
  echo "       screenshot $shot"

  # The ring of pixels whose centres lie within a pixel of the circle's edge (the circle
  # of the window's shape: centre and radius (Size + 1) / 2).
  ring() {  # awk condition on the ring's pixels -> count
    e2e_count "$shot" "$left" "$top" "$size" "$size" \
      "(x + 0.5 - cx) ^ 2 + (y + 0.5 - cy) ^ 2 >= (rr - 1) ^ 2 && (x + 0.5 - cx) ^ 2 + (y + 0.5 - cy) ^ 2 <= (rr + 1) ^ 2 && ($1)" \
      cx="$(awk -v l="$left" -v s="$size" 'BEGIN { print l + (s + 1) / 2 }')" \
      cy="$(awk -v t="$top" -v s="$size" 'BEGIN { print t + (s + 1) / 2 }')" \
      rr="$(awk -v s="$size" 'BEGIN { print (s + 1) / 2 }')" \
      dr=$desk_r dg=$desk_g db=$desk_b
  }
  # Black over the desktop in between: the desktop's colour, dimmed, its proportions kept.
  blended=$(ring "b >= 0.1 * db && b <= 0.9 * db && (g - b * dg / db) ^ 2 <= 36 && (r - b * dr / db) ^ 2 <= 36")
  ring_total=$(ring 1)
  echo "       edge ring: $blended of $ring_total pixels between the rim and the desktop"
  if [ "$mode" = composited ]; then
    e2e_check "Size $size: the edge blends the rim into the desktop" \
      e2e_at_least "$blended" $((size / 2))
  else
    # Without a compositor Wine paints what it shows opaque: no blend, yet nothing outside.
    e2e_check "Size $size: without a compositor the edge is not blended" \
      test "$blended" -le $((size / 8))
  fi

  # Outside the circle: the desktop, in each corner of the square.
  desktop=0
  for corner in "$left $top" "$((left + size - 1)) $top" "$left $((top + size - 1))" \
    "$((left + size - 1)) $((top + size - 1))"; do
    read -r x y <<<"$corner"
    [ "$(e2e_pixel "$shot" "$x" "$y")" = "$desk_r $desk_g $desk_b" ] && desktop=$((desktop + 1))
  done
  e2e_check "Size $size: the corners show the desktop" e2e_equal "$desktop" 4

  # The needle, within 0.3 Size of the centre where nothing else is red: pixels of its
  # colour, and pixels partly covered by it (red over the light gradation).
  inner() {
    e2e_count "$shot" "$left" "$top" "$size" "$size" \
      "((x + 0.5 - cx) ^ 2 + (y + 0.5 - cy) ^ 2 <= rr ^ 2) && ($1)" \
      cx="$(awk -v l="$left" -v s="$size" 'BEGIN { print l + s / 2 }')" \
      cy="$(awk -v t="$top" -v s="$size" 'BEGIN { print t + s / 2 }')" \
      rr="$(awk -v s="$size" 'BEGIN { print 0.3 * s }')"
  }
  solid=$(inner "r >= 245 && g <= 12 && b <= 12")
  partial=$(inner "r >= 120 && r - g >= 40 && g >= 30 && (g - b) ^ 2 <= 100")
  echo "       needle: $solid solid, $partial partly covered pixels"
  e2e_check "Size $size: the needle has its colour along its middle" e2e_at_least "$solid" $((size / 10))
  e2e_check "Size $size: the needle's edges are smooth" e2e_at_least "$partial" $((size / 10))

  # The pointer passes through outside the circle: a right click in the corner opens no menu.
  xdotool mousemove "$((left + 2))" "$((top + 2))"
  sleep 0.3
  under=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
  e2e_check "Size $size: the window under the corner is not the gauge" test "${under:-0}" != "$w"
  xdotool click 3
  if e2e_popup "$E2E_PID" 1 >/dev/null 2>&1; then
    e2e_check "Size $size: a right click in the corner opens no menu" false
  else
    e2e_check "Size $size: a right click in the corner opens no menu" true
  fi
  # Inside it the gauge takes the click as before.
  xdotool mousemove "$((left + c))" "$((top + c / 2))" click 3
  menu_opens() { e2e_popup "$E2E_PID" 5 >/dev/null; }
  e2e_check "Size $size: a right click inside opens the menu" menu_opens
  xdotool key Escape
  e2e_popup_gone "$E2E_PID" 5 || true
  xdotool mousemove 1000 760
  e2e_check "Size $size: the meter closes on its close message" e2e_close_meter "$E2E_PID"
done
e2e_finish
