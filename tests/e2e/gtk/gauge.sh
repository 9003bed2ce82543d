#!/bin/bash
# The gauge on its first start, photographed: round (the screen shows through outside the
# circle), the black panel's rim, the grey gradation lightening to the centre, the needle.
# With "composited" a compositor (xcompmgr) runs: the gauge gets an alpha channel and its
# round edge is blended with the screen instead of cut.
#   gauge.sh BIN_DIR [composited]
source "$(dirname "$(readlink -f "$0")")/lib.sh"
mode=${2:-shaped}
e2e_init "$1" "gauge-$mode"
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

e2e_start_meter
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.7
read -r left top width height < <(e2e_geometry "$w")
shot=$(e2e_shot face)
echo "       gauge at $left,$top ${width}x$height; screenshot $shot"
e2e_check "the gauge is Size 95 square" e2e_equal "$width $height" "95 95"
e2e_check "it stands centred on the 1024 x 768 screen" \
  e2e_equal "$((left + width / 2)) $((top + height / 2))" "512 384"
# Outside the circle its corners show the screen (white, or the compositor's grey root).
read -r rr rg rb <<<"$(e2e_pixel "$shot" 2 2)"
root="r == $rr && g == $rg && b == $rb"
e2e_check "the corners lie outside the round shape (the screen shows)" \
  e2e_equal "$(e2e_count "$shot" "$left" "$top" 6 6 "$root")" 36
# Along the rim between the corner and the black panel: pixels of neither colour where the
# edge is blended, none where the shape cuts it.
blended=$(e2e_count "$shot" "$left" "$top" 20 20 \
  "!($root) && !(r < 40 && g < 40 && b < 40) && (x - l - 47.5)^2 + (y - t - 47.5)^2 > 46.5^2" \
  l="$left" t="$top")
echo "       pixels of the rim's corner neither screen nor panel: $blended"
if [ "$mode" = composited ]; then
  e2e_check "the round edge is blended with the screen" e2e_at_least "$blended" 4
else
  # The shape's pixel rule: outside it (a pixel's centre out of the 96-pixel ellipse) only
  # the screen shows.
  outside=$(e2e_count "$shot" "$left" "$top" 20 20 \
    "!($root) && (x - l + 0.5 - 48)^2 + (y - t + 0.5 - 48)^2 > 48^2" l="$left" t="$top")
  e2e_check "the round edge is cut by the shape: nothing of the gauge outside it" \
    e2e_equal "$outside" 0
fi
e2e_check "the rim is the black panel" \
  e2e_at_least "$(e2e_count "$shot" "$left" $((top + 40)) 4 15 'r < 40 && g < 40 && b < 40')" 40
centre=$(e2e_pixel "$shot" $((left + 47)) $((top + 47)))
read -r r g b <<<"$centre"
e2e_check "the gradation is light at the centre ($centre)" e2e_at_least "$(((r + g + b) / 3))" 200
e2e_check "the red needle shows" \
  e2e_at_least "$(e2e_count "$shot" "$left" "$top" "$width" "$height" 'r > 180 && g < 80 && b < 80')" 15
e2e_check "the scale's white labels show" \
  e2e_at_least "$(e2e_count "$shot" "$left" "$top" "$width" $((height / 2)) 'r > 230 && g > 230 && b > 230 && (x - l - 47)^2 + (y - t - 47)^2 < 40^2' l="$left" t="$top")" 20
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
e2e_check "it ends with code 0" e2e_equal "$E2E_STATUS" 0
e2e_check "it saved its settings beside itself" test -f "$E2E_DIR/tavik.ini"
e2e_finish
