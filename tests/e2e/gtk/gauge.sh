#!/bin/bash
# The gauge on its first start, photographed: round (the screen shows through outside the
# circle), the black panel's rim, the grey gradation lightening to the centre, the needle.
#   gauge.sh BIN_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" gauge

e2e_start_meter
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20) || e2e_fatal "the gauge appears"
sleep 0.7
read -r left top width height < <(e2e_geometry "$w")
shot=$(e2e_shot face)
echo "       gauge at $left,$top ${width}x$height; screenshot $shot"
e2e_check "the gauge is Size 95 square" e2e_equal "$width $height" "95 95"
e2e_check "it stands centred on the 1024 x 768 screen" \
  e2e_equal "$((left + width / 2)) $((top + height / 2))" "512 384"
# The root is white: outside the circle its corners show it.
white='r == 255 && g == 255 && b == 255'
e2e_check "the corners lie outside the round shape (the screen shows)" \
  e2e_equal "$(e2e_count "$shot" "$left" "$top" 6 6 "$white")" 36
e2e_check "the rim is the black panel" \
  e2e_at_least "$(e2e_count "$shot" "$left" $((top + 40)) 4 15 'r < 40 && g < 40 && b < 40')" 40
centre=$(e2e_pixel "$shot" $((left + 47)) $((top + 47)))
read -r r g b <<<"$centre"
e2e_check "the gradation is light at the centre ($centre)" e2e_at_least "$(((r + g + b) / 3))" 200
e2e_check "the red needle shows" \
  e2e_at_least "$(e2e_count "$shot" "$left" "$top" "$width" "$height" 'r > 180 && g < 80 && b < 80')" 15
e2e_check "the scale's white labels show" \
  e2e_at_least "$(e2e_count "$shot" "$left" "$top" "$width" $((height / 2)) 'r > 230 && g > 230 && b > 230 && (x - l - 47)^2 + (y - t - 47)^2 < 40^2' l="$left" t="$top")" 20
e2e_check "the meter is running" e2e_running "$E2E_PID"
e2e_check "the meter closes on the window manager's close" e2e_close_meter "$E2E_PID"
e2e_check "it ends with code 0" e2e_equal "$E2E_STATUS" 0
e2e_check "it saved its settings beside itself" test -f "$E2E_DIR/tavik.ini"
e2e_finish
