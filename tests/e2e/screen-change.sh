#!/bin/bash
# The screen shrinks while the meter runs: on a 1600 x 1200 screen the gauge stands near the
# bottom-right corner, the options dialog and the About box beside it; the screen becomes
# 1024 x 768 (as when a monitor is unplugged or the resolution lowered), and all three come
# back inside it, the gauge inside the work area by the rule of a drop. Nothing is written
# until the close, which saves the new place. Then a bigger size from the options dialog
# keeps the gauge on the screen too.
#   screen-change.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
TAVIK_XVFB_SIZE=1600x1200 e2e_init "$1" "$2" screen-change --desktop
dialog_title="Vantel メモリメーターの設定"
about_title="バージョン情報"

e2e_write_ini Left=1480 Top=1080
before=$(md5sum <"$E2E_DIR/tavik.ini")
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
e2e_check "the gauge stands at 1480, 1080" e2e_equal "$(e2e_place)" "1480 1080"

# Both windows of the meter that can stand open, moved by the window manager to the corner.
e2e_check "設定(&O) opens the options dialog" e2e_choose o
dialog=$(e2e_wait_window "$E2E_PID" "$dialog_title" 10) || e2e_fatal "the options dialog appears"
e2e_check "ﾊﾞｰｼﾞｮﾝ情報(&A) opens the About box" e2e_choose a
about=$(e2e_wait_window "$E2E_PID" "$about_title" 10) || e2e_fatal "the About box appears"
xdotool windowmove "$dialog" 1200 900
xdotool windowmove "$about" 1250 1000
sleep 0.5
echo "       before: dialog $(e2e_geometry "$dialog"), About box $(e2e_geometry "$about")"

# Xvfb takes a smaller mode at run time; Wine then tells its windows of the change.
xrandr --newmode 1024x768_e2e 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync \
  >/dev/null 2>&1 || true
xrandr --addmode screen 1024x768_e2e >/dev/null 2>&1 || true
xrandr -s 1024x768 >/dev/null 2>&1 ||
  e2e_fatal "the screen can be made 1024 x 768"
size=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')
e2e_check "the screen is 1024 x 768 now" e2e_equal "$size" 1024x768

gone() {  # window: no longer shown, within three seconds
  for _ in $(seq 1 30); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}
inside() {  # window: wholly on the 1024 x 768 screen
  local l t w h
  read -r l t w h < <(e2e_geometry "$1")
  [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ $((l + w)) -le 1024 ] && [ $((t + h)) -le 768 ]
}
settled() {  # window: inside within six seconds (a look every 3 s, and a sampling tick)
  for _ in $(seq 1 60); do inside "$1" && return 0; sleep 0.1; done
  return 1
}
e2e_check "the gauge comes back onto the screen" settled "$(e2e_gauge)"
e2e_check "by the rule of a drop: at the bottom-right corner, 929, 673" \
  e2e_equal "$(e2e_place)" "929 673"
e2e_check "the options dialog comes back onto the screen" settled "$dialog"
e2e_check "the About box comes back onto the screen" settled "$about"
echo "       after: dialog $(e2e_geometry "$dialog"), About box $(e2e_geometry "$about")"
echo "       screenshot $(e2e_shot shrunk)"
e2e_check "nothing is written before the close" e2e_equal "$(md5sum <"$E2E_DIR/tavik.ini")" "$before"

# A bigger size from the options dialog: the gauge stays inside the work area.
read -r dl dt dw dh < <(e2e_geometry "$dialog")
state=$(e2e_winstate "$dialog_title")
IFS=x read -r cw ch <<<"$(e2e_field "$state" client)"
border=$(((dw - cw) / 2))
client_x=$((dl + border)) client_y=$((dt + dh - ch - border))
# ﾊﾟﾈﾙのｻｲｽﾞ at (1260, 240) twips, 855 x 270, in the dialog's client area.
xdotool mousemove $((client_x + 84 + 28)) $((client_y + 16 + 9))
sleep 0.1
xdotool click 1
sleep 0.2
xdotool key Home shift+End
xdotool type --delay 40 600
sleep 0.2
xdotool key Return  # OK is the default button
e2e_check "OK closes the dialog" gone "$dialog"
sleep 0.5
read -r gl gt gw gh < <(e2e_geometry "$(e2e_gauge)")
echo "       the gauge: ${gw}x${gh} at ($gl, $gt)"
e2e_check "the gauge is 600 pixels now" e2e_equal "${gw}x${gh}" 600x600
e2e_check "and wholly on the screen" inside "$(e2e_gauge)"

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_check "the close saves the place it stood at" \
  e2e_equal "$(e2e_ini_value Left) $(e2e_ini_value Top)" "$gl $gt"
e2e_finish
