#!/bin/bash
# Dragging the gauge with the left button through the window manager's move: it follows the
# pointer; a drop beyond the edges of the work area is pulled back inside it (the work area,
# not the screen: openbox keeps margins); with its position fixed (位置固定) a drag leaves it
# where it is.
#   drag.sh BIN_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
area=16,20,992,720
e2e_init "$1" drag --work-area "$area"

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 20 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
e2e_check "the window manager's work area is $area" e2e_equal "$(e2e_work_area)" "$area"
e2e_check "the window manager has the gauge" e2e_managed

# What, where the window is dropped (its left and top), where it is to stay. The gauge is
# 95 pixels square; the work area runs from (16, 20) to (992, 720).
drops=(
  "first after the start, inside the work area|300 200|300 200"
  "again, inside the work area|500 300|500 300"
  "beyond the right and bottom edges|953 703|897 625"
  "beyond the left and top edges of the screen|-27 -27|16 20"
  "in the margin left of the work area|5 400|16 400"
  "beyond the right edge only|960 300|897 300"
)
for row in "${drops[@]}"; do
  IFS='|' read -r what dropped expected <<<"$row"
  read -r left top < <(e2e_place)
  read -r to_left to_top <<<"$dropped"
  e2e_drag $((left + 47)) $((top + 47)) $((to_left - left)) $((to_top - top))
  echo "       $what: from ($left, $top), held at ($E2E_DURING), dropped at ($E2E_DROPPED)"
  e2e_check "the gauge follows the pointer ($what)" e2e_equal "$E2E_DURING" "$dropped"
  e2e_check "a drop $what ends at ($expected)" e2e_equal "$E2E_DROPPED" "$expected"
done
echo "       screenshot $(e2e_shot dropped)"

e2e_check "位置固定(&F) is chosen by its access key" e2e_choose f
read -r left top < <(e2e_place)
e2e_drag $((left + 47)) $((top + 47)) -150 -100
echo "       fixed: from ($left, $top), held at ($E2E_DURING), dropped at ($E2E_DROPPED)"
e2e_check "with the position fixed the gauge does not follow" e2e_equal "$E2E_DURING" "$left $top"
e2e_check "with the position fixed a drag leaves it where it is" e2e_equal "$E2E_DROPPED" "$left $top"

e2e_check "the meter closes on the window manager's close" e2e_close_meter "$E2E_PID"
e2e_check "the fixed position is saved (FormFix=True)" e2e_equal "$(e2e_ini_value FormFix)" True
e2e_check "the place is saved (Left, Top)" \
  e2e_equal "$(e2e_ini_value Left) $(e2e_ini_value Top)" "$left $top"
e2e_finish
