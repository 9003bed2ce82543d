#!/bin/bash
# The gauge on its first start, photographed: round (the screen shows through outside the
# circle), the black panel's rim, the grey gradation lightening to the centre, the needle,
# which follows a change of the memory in use; on every workspace. With "composited" a
# compositor (xcompmgr) runs: the gauge gets an alpha channel and its round edge is blended
# with the screen instead of cut. At TAVIK_E2E_SCALE=2 every figure is in twice the pixels.
#   gauge.sh BIN_DIR shaped|composited HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
mode=${2:-shaped}
helpers=$3
s=$E2E_SCALE
e2e_init "$1" "gauge-$mode-x$s"
if [ "$mode" = composited ]; then
  xcompmgr </dev/null >/dev/null 2>&1 &
  compositor=$!
  tavik_at_exit "kill $compositor 2>/dev/null || true"
  for _ in $(seq 1 50); do
    xprop -root 2>/dev/null | grep -q '^_NET_WM_CM_S0\|_XROOTPMAP' && break
    xdpyinfo -ext Composite >/dev/null 2>&1 && sleep 0.3 && break
    sleep 0.1
  done
fi

# The needle's angle in degrees (clockwise from 3 o'clock), from its red pixels between the
# pivot and the scale's labels, and how many red pixels there lie off its stroke: "angle off".
needle() {  # screenshot
  e2e_pixels "$1" "$left" "$top" "$width" "$height" | awk -v l="$left" -v t="$top" -v s="$s" '
    $3 > 180 && $4 < 80 && $5 < 80 {
      dx = $1 - l + 0.5 - 47.5 * s; dy = $2 - t + 0.5 - 47.5 * s
      d = sqrt(dx * dx + dy * dy)
      if (d >= 5 * s && d <= 25 * s) { n++; X[n] = dx; Y[n] = dy; sx += dx; sy += dy }
    }
    END {
      a = atan2(sy, sx); c = cos(a); sn = sin(a)
      for (i = 1; i <= n; i++) {
        across = -X[i] * sn + Y[i] * c
        if (across < -2.5 * s || across > 2.5 * s || X[i] * c + Y[i] * sn < 0) off++
      }
      printf "%.1f %d\n", (n ? a * 180 / 3.14159265 : 999), off + 0
    }'
}
# Where the needle stands for the memory in use now: 0 % points down, each percent turns it
# by half of one of the dial's 70 steps.
usage_angle() {
  awk '/^MemTotal:/ { t = $2 } /^MemAvailable:/ { a = $2 }
       END { u = int((t - a) * 100 / t + 0.5); d = 90 + u * 360 / 140; if (d > 180) d -= 360
             printf "%.1f\n", d }' /proc/meminfo
}
# The difference of two angles in degrees, -180 to 180.
turn() { awk -v a="$1" -v b="$2" 'BEGIN { d = b - a; while (d > 180) d -= 360; while (d <= -180) d += 360; printf "%.0f\n", d }'; }
abs() { echo "${1#-}"; }
near() {  # angle angle: within 8 degrees (3 % of the memory in use) of each other
  local d
  d=$(abs "$(turn "$1" "$2")")
  [ "$d" -le 8 ] || { echo "       $1 and $2 degrees are $d apart"; return 1; }
}

e2e_start_meter
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.7
read -r left top width height < <(e2e_geometry "$w")
shot=$(e2e_shot face)
echo "       gauge at $left,$top ${width}x$height; screenshot $shot"
e2e_check "the gauge is Size 95 square, $((95 * s)) device pixels" \
  e2e_equal "$width $height" "$((95 * s)) $((95 * s))"
e2e_check "it stands centred on the 1024 x 768 screen (in logical pixels)" \
  e2e_equal "$((left / s + 47)) $((top / s + 47))" "$((512 / s)) $((384 / s))"
# Outside the circle its corners show the screen (white, or the compositor's grey root).
read -r rr rg rb <<<"$(e2e_pixel "$shot" 2 2)"
root="r == $rr && g == $rg && b == $rb"
e2e_check "the corners lie outside the round shape (the screen shows)" \
  e2e_equal "$(e2e_count "$shot" "$left" "$top" $((6 * s)) $((6 * s)) "$root")" $((36 * s * s))
# Along the rim between the corner and the black panel: pixels of neither colour where the
# edge is blended, none where the shape cuts it.
blended=$(e2e_count "$shot" "$left" "$top" $((20 * s)) $((20 * s)) \
  "!($root) && !(r < 40 && g < 40 && b < 40) && (x - l - 47.5 * s)^2 + (y - t - 47.5 * s)^2 > (46.5 * s)^2" \
  l="$left" t="$top" s="$s")
echo "       pixels of the rim's corner neither screen nor panel: $blended"
if [ "$mode" = composited ]; then
  e2e_check "the round edge is blended with the screen" e2e_at_least "$blended" 4
else
  # The shape's pixel rule: outside it (a logical pixel's centre out of the 96-pixel
  # ellipse) only the screen shows.
  outside=$(e2e_count "$shot" "$left" "$top" $((20 * s)) $((20 * s)) \
    "!($root) && (int((x - l) / s) + 0.5 - 48)^2 + (int((y - t) / s) + 0.5 - 48)^2 > 48^2" \
    l="$left" t="$top" s="$s")
  e2e_check "the round edge is cut by the shape: nothing of the gauge outside it" \
    e2e_equal "$outside" 0
fi
e2e_check "the rim is the black panel" \
  e2e_at_least "$(e2e_count "$shot" "$left" $((top + 40 * s)) $((4 * s)) $((15 * s)) 'r < 40 && g < 40 && b < 40')" $((40 * s * s))
centre=$(e2e_pixel "$shot" $((left + 47 * s)) $((top + 47 * s)))
read -r r g b <<<"$centre"
e2e_check "the gradation is light at the centre ($centre)" e2e_at_least "$(((r + g + b) / 3))" 200
e2e_check "the red needle shows" \
  e2e_at_least "$(e2e_count "$shot" "$left" "$top" "$width" "$height" 'r > 180 && g < 80 && b < 80')" $((15 * s * s))
e2e_check "the scale's white labels show" \
  e2e_at_least "$(e2e_count "$shot" "$left" "$top" "$width" $((height / 2)) 'r > 230 && g > 230 && b > 230 && (x - l - 47 * s)^2 + (y - t - 47 * s)^2 < (40 * s)^2' l="$left" t="$top" s="$s")" $((20 * s * s))
# The dots around the scale are single pixels drawn at the device's scale: pure white at
# their cores, where a face drawn at 1x and scaled up smears them grey.
dots=$(e2e_count "$shot" "$left" "$top" "$width" "$height" \
  'r >= 250 && g >= 250 && b >= 250 && (x - l + 0.5 - 47.5 * s)^2 + (y - t + 0.5 - 47.5 * s)^2 >= (43 * s)^2 && (x - l + 0.5 - 47.5 * s)^2 + (y - t + 0.5 - 47.5 * s)^2 <= (47 * s)^2' \
  l="$left" t="$top" s="$s")
e2e_check "the dots of the scale are sharp ($dots pure white pixels)" e2e_at_least "$dots" $((25 * s * s))

# The machine's memory moves while other programs run (other tests' cleanings fill and give
# back gigabytes in a moment), and the picture shows a sample of up to a second before: the
# needle is compared with the figures read every 20 ms from 1.5 s before its picture on.
angles="$E2E_DIR/angles"
( for _ in $(seq 1 90); do usage_angle; sleep 0.02; done >"$angles" ) &
sampler=$!
sleep 1.5
now_shot=$(e2e_shot now)
wait "$sampler" || true
near_any() {  # angle file
  local a
  while read -r a; do near "$1" "$a" >/dev/null && return 0; done <"$2"
  echo "       $1 degrees is near none of $(sort -n "$2" | head -n 1) .. $(sort -n "$2" | tail -n 1)"
  return 1
}
# A change of the memory in use turns the whole needle at the next tick, drawn at full size.
read -r before off <<<"$(needle "$now_shot")"
echo "       the needle at ${before} degrees, the memory in use meanwhile at $(sort -n "$angles" | head -n 1) .. $(sort -n "$angles" | tail -n 1)"
e2e_check "the needle stands for the memory in use" near_any "$before" "$angles"
e2e_hold_some_memory "$helpers"
hold=$E2E_HOLD held=$E2E_HELD holder=${E2E_HOLDER:-} avail=$E2E_FREE
if [ -n "$held" ]; then
  # The meter's next sample sees it: looked at until the needle has turned to it.
  moved=0
  for _ in $(seq 1 20); do
    sleep 0.3
    after_shot=$(e2e_shot needle)
    read -r after off <<<"$(needle "$after_shot")"
    expected=$(usage_angle)
    near "$before" "$after" >/dev/null || moved=1
    [ "$moved" = 1 ] && near "$after" "$expected" >/dev/null && break
  done
  echo "       with $hold MiB more in use: the needle at ${after} degrees, the memory at ${expected}"
  e2e_check "the needle follows the change of the memory in use" test "$moved" = 1
  e2e_check "to where the memory in use now stands" near "$after" "$expected"
  e2e_check "drawn whole, one stroke from the pivot (red pixels off it: $off)" e2e_equal "$off" 0
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
fi

# A meter of the desktop shows on every workspace: after a switch it is there still.
wmctrl -n 2 && sleep 0.2 && wmctrl -s 1 && sleep 0.3
e2e_check "the desktop now shows its second workspace" \
  grep -q '= 1$' <(xprop -root _NET_CURRENT_DESKTOP)
# openbox keeps no sticky state (it is not in its _NET_SUPPORTED): the workspace says it.
if xprop -root _NET_SUPPORTED | grep -q '_NET_WM_STATE_STICKY'; then
  e2e_check "the gauge stays on every workspace (sticky)" \
    grep -q '_NET_WM_STATE_STICKY' <(xprop -id "$w" _NET_WM_STATE)
fi
e2e_check "its workspace is all of them" \
  e2e_equal "$(xprop -id "$w" _NET_WM_DESKTOP | sed 's/.*= //')" 4294967295
e2e_check "it is still shown after the switch" \
  grep -q 'Map State: IsViewable' <(xwininfo -id "$w")
e2e_check "the meter is running" e2e_running "$E2E_PID"
e2e_check "the meter closes on the window manager's close" e2e_close_meter "$E2E_PID"
e2e_check "it ends with code 0" e2e_equal "${E2E_STATUS:-}" 0
e2e_check "it saved its settings beside itself" test -f "$E2E_DIR/tavik.ini"
e2e_finish || exit 1
if [ -z "$held" ]; then
  echo "  SKIP only $avail MiB of memory free: the needle's turn was not seen"
  exit 77
fi
