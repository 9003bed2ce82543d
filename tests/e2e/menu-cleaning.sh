#!/bin/bash
# A cleaning chosen from the menu (ﾒﾓﾘｸﾘｰﾆﾝｸﾞ, key c) runs the real cleaner beside the meter:
# its notice strip shows, and while it runs the gauge can still be dragged and its menu
# opened again. The cleaner is held still (SIGSTOP) once its strip is painted, so that a
# fast machine cannot end it before the checks.
#   menu-cleaning.sh BIN_DIR HELPER_DIR SIZE_MIB
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" menu-cleaning --desktop
size=$3

# Away from the centre, where the strip will be.
e2e_write_ini MemClnSZ="$size" Left=100 Top=100 IntTim=250
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5
e2e_check "the gauge starts where the settings put it" e2e_equal "$(e2e_place)" "100 100"

e2e_check "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ(&C) is chosen by its access key" e2e_choose c
e2e_cleaner_started || e2e_fatal "the meter starts the cleaner sorbela.dll"
cleaner=$E2E_CLEANER
echo "       cleaner: $(tr '\0' ' ' </proc/"$cleaner"/cmdline)"
e2e_check "the cleaner is started with the size from tavik.ini (-g $size)" \
  grep -q -- "-g $size\$" <<<"$(tr '\0' ' ' </proc/"$cleaner"/cmdline | sed 's/ *$//')"

# The strip: 136 x 15 pixels at the centre; once it shows red, the cleaner is held.
strip_red() {  # screenshot -> red pixels in the strip's place
  e2e_count "$1" 444 376 136 15 'r >= 240 && g <= 40 && b <= 40'
}
# The cleaner runs in short steps, held still while each screenshot is taken, until its strip
# shows red; then it stays held: a fast machine fills the block in less time than a few
# screenshots take.
strip_shows() { [ "$(strip_red "$(e2e_shot strip)")" -ge 1000 ]; }
held=
for _ in $(seq 1 1000); do
  e2e_alive "$cleaner" && kill -STOP "$cleaner" 2>/dev/null || break
  if strip_shows; then held=yes; break; fi
  kill -CONT "$cleaner" 2>/dev/null || break
  sleep 0.01
done
[ -n "$held" ] || e2e_fatal "the cleaner's strip shows in red while it runs"
tavik_at_exit "kill -CONT $cleaner 2>/dev/null || true"
e2e_check "the strip is on the screen, mostly red" e2e_at_least "$(strip_red "$(e2e_shot held)")" 1000
e2e_check "the meter waits for the cleaner" e2e_running "$E2E_PID"

e2e_drag 147 147 200 100
echo "       dragged during the cleaning: held at ($E2E_DURING), dropped at ($E2E_DROPPED)"
e2e_check "during the cleaning the gauge follows a drag" e2e_equal "$E2E_DURING" "300 200"
e2e_check "during the cleaning the drop stays" e2e_equal "$E2E_DROPPED" "300 200"

popup=$(e2e_open_menu) || popup=
e2e_check "during the cleaning the menu opens again" test -n "$popup"
if [ -n "$popup" ]; then
  sleep 0.3
  shot=$(e2e_shot menu-during)
  layout=$(e2e_menu_layout "$shot" "$popup")
  echo "       menu $(e2e_geometry "$popup"): $layout; screenshot $shot"
  e2e_check "the menu shows its six items and the separator" \
    grep -q '^texts=6 separator_after=5 ' <<<"$layout"
  e2e_check "the strip is still there beside it" e2e_at_least "$(strip_red "$shot")" 1000
  xdotool key Escape
  e2e_check "Escape closes that menu" e2e_popup_gone "$E2E_PID" 5
fi

kill -CONT "$cleaner"
start=$(date +%s.%N)
e2e_check "the cleaning ends once the cleaner goes on" e2e_wait_end "$cleaner" 60
echo "       the rest of the cleaning took" \
  "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s"
sleep 0.5
e2e_check "the strip is gone afterwards" e2e_equal "$(strip_red "$(e2e_shot after)")" 0
e2e_check "the meter goes on after the cleaning" e2e_running "$E2E_PID"
e2e_check "its menu opens again after the cleaning" e2e_choose Escape
e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_finish
