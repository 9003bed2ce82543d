#!/bin/bash
# The desktop's request to end the meter (a logout's or a service stop's SIGTERM, a lost
# terminal's SIGHUP, Ctrl+C's SIGINT) closes it as the window manager's close does: the
# gauge's new place and a changed option are in tavik.ini, it exits with 0 and the
# single-instance lock is free. A second signal in the middle of the close changes nothing;
# a meter started to ignore the hang-up (nohup) runs on after one.
#   end_request.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" end_request
ini="$E2E_DIR/tavik.ini"

# Started as from a terminal: a script's background job would have SIGINT ignored.
start_meter() {  # env options...
  (cd "$E2E_DIR" && exec env "$@" ./tavik </dev/null >>"$E2E_DIR/meter.log" 2>&1) &
  E2E_PID=$!
  E2E_METER_PIDS+=("$E2E_PID")
}

# What is sent, the signals, and where the gauge is dragged to (left top). The gauge is 95
# pixels square on a 1024 x 768 screen.
rows=(
  "a logout's SIGTERM|TERM|300 200"
  "a lost terminal's SIGHUP|HUP|500 150"
  "Ctrl+C's SIGINT|INT|120 400"
  "a second SIGTERM at once after the first|TERM TERM|640 300"
)
topmost=True
for row in "${rows[@]}"; do
  IFS='|' read -r what signals to <<<"$row"
  start_meter --default-signal=INT,HUP,TERM
  e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears ($what)"
  e2e_wait_lock held || e2e_fatal "the meter holds the lock ($what)"
  read -r left top < <(e2e_place)
  read -r to_left to_top <<<"$to"
  e2e_drag $((left + 47)) $((top + 47)) $((to_left - left)) $((to_top - top))
  e2e_check "the gauge is dragged to ($to) before $what" e2e_equal "$E2E_DROPPED" "$to"
  # 常に手前に表示 turned the other way: an option changed since the start.
  e2e_check "常に手前に表示 is switched by its access key" e2e_choose t
  [ "$topmost" = True ] && topmost=False || topmost=True
  for signal in $signals; do kill -s "$signal" "$E2E_PID"; done
  e2e_check "$what ends the meter within five seconds" e2e_wait_end "$E2E_PID" 5
  e2e_check "with exit code 0 ($what)" e2e_equal "${E2E_STATUS:-none}" 0
  e2e_check "tavik.ini has the place it was dragged to ($what)" \
    e2e_equal "$(e2e_ini_value Left) $(e2e_ini_value Top)" "$to"
  e2e_check "and the option changed (TopMost=$topmost, $what)" \
    e2e_equal "$(e2e_ini_value TopMost)" "$topmost"
  e2e_check "the single-instance lock is free after $what" e2e_wait_lock free 1
  e2e_check "no other file of the save was left beside it ($what)" \
    e2e_equal "$(ls "$E2E_DIR" | grep '^tavik\.' | tr '\n' ' ')" "tavik.ini "
done

# As nohup starts it: the hang-up passes it by; the close still saves.
start_meter --ignore-signal=HUP --default-signal=INT,TERM
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears (nohup)"
read -r left top < <(e2e_place)
e2e_drag $((left + 47)) $((top + 47)) $((200 - left)) $((250 - top))
kill -s HUP "$E2E_PID"
# The menu comes behind the hang-up in the meter's loop: had the hang-up been taken, the
# meter would have ended before it.
e2e_check "after a SIGHUP a meter started to ignore it still opens its menu" e2e_choose t
[ "$topmost" = True ] && topmost=False || topmost=True
e2e_check "and runs on" e2e_running "$E2E_PID"
e2e_check "and closes on the window manager's close" e2e_close_meter "$E2E_PID"
e2e_check "with exit code 0 (nohup)" e2e_equal "${E2E_STATUS:-none}" 0
e2e_check "its close saves the place and the option (nohup)" \
  e2e_equal "$(e2e_ini_value Left) $(e2e_ini_value Top) $(e2e_ini_value TopMost)" "200 250 $topmost"

e2e_finish
