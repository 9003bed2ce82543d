#!/bin/bash
# One meter per user session (user and display): a second start on the same display shows "既に起動しています。" in a box titled
# "Vantel メモリメーター" and ends once it is closed, the first runs on; the lock in
# $XDG_RUNTIME_DIR goes with the process that held it, however it ended. A meter of the same
# user on another display (a second X session) starts beside it.
#   instance.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" instance

e2e_start_meter
first=$E2E_PID
e2e_check "the first meter holds the lock file in the runtime folder" e2e_wait_lock held
e2e_check "it is the one holding it" e2e_equal "$(e2e_lock_holders)" "$first"

e2e_start_meter
second=$E2E_PID
box=$(e2e_wait_window "$second" "$E2E_PRODUCT_TITLE" 20) || box=
e2e_check "the second start shows its box titled '$E2E_PRODUCT_TITLE'" test -n "$box"
if [ -n "$box" ]; then
  e2e_check "the box is a dialog of its own" \
    grep -q '_NET_WM_WINDOW_TYPE_DIALOG' <(xprop -id "$box" _NET_WM_WINDOW_TYPE)
  e2e_check "the second meter waits while the box shows" kill -0 "$second"
  # The whole title shows in the window manager's caption: as many white text pixels as its
  # two words show each alone, which fit (a title cut short shows fewer, and "...").
  title_pixels() {  # name [caption]
    local shot l t w top
    if [ -n "${2:-}" ]; then wmctrl -i -r "$box" -N "$2"; sleep 0.3; fi
    read -r l t w _ < <(e2e_geometry "$box")
    top=$(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //' | awk -F', *' '{ print $3 }')
    shot=$(e2e_shot "box-$1")
    e2e_count "$shot" "$((l - 1))" "$((t - top))" "$((w + 2))" "$top" 'r >= 250 && g >= 250 && b >= 250'
  }
  sleep 0.3
  shown=$(title_pixels title)
  word1=$(title_pixels first "${E2E_PRODUCT_TITLE%% *}")
  word2=$(title_pixels second "${E2E_PRODUCT_TITLE#* }")
  # Without a title at all: the icon and the buttons alone, counted in each of the three.
  none=$(title_pixels none " ")
  whole=$((word1 + word2 - none))
  wmctrl -i -r "$box" -N "$E2E_PRODUCT_TITLE"
  echo "       the box's caption: $((shown - none)) white pixels of text; its words alone: $((word1 - none)) and $((word2 - none))"
  e2e_check "its caption's text is seen (white on the focused frame)" e2e_at_least "$whole" 20
  e2e_check "the box is wide enough for its whole title" e2e_at_least "$((shown * 100))" "$((whole * 97))"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
fi
e2e_check "closing the box by its OK ends the second meter" e2e_wait_end "$second" 10
e2e_check "with exit code 0" e2e_equal "${E2E_STATUS:-none}" 0
e2e_check "the first meter runs on" kill -0 "$first"
e2e_check "and still holds the lock" e2e_equal "$(e2e_lock_holders)" "$first"

# A second display of the same user: a session of its own.
one_display=$DISPLAY one_xvfb=$XVFB_PID one_wm=$XVFB_WM_PID
XVFB_WM_PID=
xvfb_start || e2e_fatal "a second display starts"
e2e_start_meter
other=$E2E_PID
shows_gauge() { e2e_wait_window "$1" "$E2E_GAUGE_TITLE" 20 >/dev/null; }
e2e_check "a meter on another display ($DISPLAY) shows its gauge beside the first" \
  shows_gauge "$other"
e2e_check "it holds that display's lock" e2e_equal "$(e2e_lock_holders)" "$other"
e2e_check "and shows no box" \
  test -z "$(xdotool search --all --onlyvisible --pid "$other" --name "^$E2E_PRODUCT_TITLE\$" 2>/dev/null)"
kill "$other"
wait "$other" 2>/dev/null || true
xvfb_stop
DISPLAY=$one_display XVFB_PID=$one_xvfb XVFB_WM_PID=$one_wm
e2e_check "the first meter still holds the lock of its display ($DISPLAY)" \
  e2e_equal "$(e2e_lock_holders)" "$first"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
e2e_check "a meter that was killed lets go of the lock" e2e_wait_lock free

e2e_start_meter
third=$E2E_PID
e2e_check "the next start takes the lock" e2e_wait_lock held
e2e_check "it is the one holding it" e2e_equal "$(e2e_lock_holders)" "$third"
e2e_check "and shows no box" \
  test -z "$(xdotool search --all --onlyvisible --pid "$third" --name "^$E2E_PRODUCT_TITLE\$" 2>/dev/null)"
e2e_check "and runs" kill -0 "$third"

e2e_finish
