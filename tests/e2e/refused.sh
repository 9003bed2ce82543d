#!/bin/bash
# A cleaning the system cannot supply: with a size beyond what the machine can still commit,
# the cleaner refuses it and ends with 0 at once, and the tip's last line says that the
# cleaning was skipped and why, not that it gave nothing back.
#   refused.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" refused --desktop

commit_mib=$(e2e_helper memstat.exe | tr -d '\r' | sed -n 's/.*commit=\([0-9]*\).*/\1/p')
[ -n "$commit_mib" ] || e2e_fatal "the system's commit figure is read"
commit_mib=$((commit_mib / 1048576))
size=$((commit_mib + 4096))
echo "       $commit_mib MiB can be committed; the cleaning asks for $size"
e2e_write_ini Left=100 Top=100 IntTim=250 MemClnSZ=$size
e2e_wine reg add 'HKCU\Control Panel\Mouse' /v MouseHoverTime /d 400 /f >/dev/null 2>&1 ||
  e2e_fatal "the hover time is set"

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

e2e_check "the menu's cleaning is chosen" e2e_choose c
! e2e_cleaner_started || e2e_wait_end "$E2E_CLEANER" 30 || true
sleep 0.5
xdotool mousemove 600 500
sleep 0.2
xdotool mousemove 150 150
e2e_check "the tip shows after the cleaning" e2e_wait_tip
sleep 0.3
e2e_read_tip || true
last=${TIP_LINES[-1]:-}
echo "       last line: '$last'"
e2e_check "its last line says the cleaning was skipped for want of memory, with the time" \
  grep -Eq '^前回のｸﾘｰﾆﾝｸﾞ 見送り \(空きﾒﾓﾘ不足\) \([0-2][0-9]:[0-5][0-9]\)$' <<<"$last"

e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_finish
