#!/bin/bash
# The X server ends under the meter (the session's display goes without a signal to the
# program): the gauge's place after a drag and a changed option are still saved, as the
# gauge's close saves them, the meter ends with 0 and the single-instance lock is free; with
# the options dialog and its colour chooser open too.
#   display_lost.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" display_lost

# What is open when the server ends, and where the gauge is dragged to (left top).
rows=(
  "the gauge alone|300 200"
  "the options dialog and its colour chooser|520 410"
)
topmost=True
first=1
for row in "${rows[@]}"; do
  IFS='|' read -r what to <<<"$row"
  if [ "$first" = 0 ]; then
    xvfb_stop
    TAVIK_XVFB_WM=openbox xvfb_start || e2e_fatal "a new display with openbox starts"
  fi
  first=0
  e2e_start_meter
  e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears ($what)"
  e2e_wait_lock held || e2e_fatal "the meter holds the lock ($what)"
  read -r left top < <(e2e_place)
  read -r to_left to_top <<<"$to"
  e2e_drag $((left + 47)) $((top + 47)) $((to_left - left)) $((to_top - top))
  e2e_check "the gauge is dragged to ($to) ($what)" e2e_equal "$E2E_DROPPED" "$to"
  e2e_check "常に手前に表示 is switched by its access key ($what)" e2e_choose t
  [ "$topmost" = True ] && topmost=False || topmost=True
  if [ "$what" != "the gauge alone" ]; then
    e2e_check "設定(&O) opens the options dialog" e2e_choose o
    options=$(e2e_wait_window "$E2E_PID" "Vantel メモリメーターの設定" 10) || e2e_fatal "the options dialog shows"
    e2e_click_at "$options" 197 74  # the panel colour's 色の設定
    picker=$(e2e_wait_window "$E2E_PID" "色の設定" 10) || picker=
    e2e_check "its colour chooser is open" test -n "$picker"
  fi
  kill "$XVFB_PID"
  e2e_check "the X server's end ends the meter within five seconds ($what)" \
    e2e_wait_end "$E2E_PID" 5
  e2e_check "with exit code 0 ($what)" e2e_equal "${E2E_STATUS:-none}" 0
  e2e_check "tavik.ini has the place it was dragged to ($what)" \
    e2e_equal "$(e2e_ini_value Left) $(e2e_ini_value Top)" "$to"
  e2e_check "and the option changed (TopMost=$topmost, $what)" \
    e2e_equal "$(e2e_ini_value TopMost)" "$topmost"
  e2e_check "the single-instance lock is free ($what)" e2e_wait_lock free 1
  e2e_check "no other file of the save was left beside it ($what)" \
    e2e_equal "$(ls "$E2E_DIR" | grep '^tavik\.' | tr '\n' ' ')" "tavik.ini "
done
echo "       the meters' output:"
sed 's/^/         /' "$E2E_DIR/meter.log"

e2e_finish
