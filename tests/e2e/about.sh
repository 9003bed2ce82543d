#!/bin/bash
# The About box (ﾊﾞｰｼﾞｮﾝ情報, key a): its title and size, the version text and links, and
# the memory line "Total : …KB  Free : …KB" that each sampling tick rewrites, so that it
# follows the memory another program takes and gives back, on the dialog's face; a dialog's
# caption, no task-bar button, a place in Alt+Tab beside the options dialog and the gauge;
# Tab reaches the links and Enter opens one; Return on OK closes the box.
#   about.sh BIN_DIR HELPER_DIR HOLD_MIB
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" about --desktop
hold=$3
about_title="バージョン情報"

e2e_write_ini IntTim=250
# The shell hands mailto: to Wine's browser, which runs its mailer: here the recorder.
e2e_link_recorder
e2e_wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$E2E_RECORDER" /f \
  >/dev/null 2>&1 </dev/null || e2e_fatal "the mailer is registered"
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
sleep 0.5

e2e_check "ﾊﾞｰｼﾞｮﾝ情報(&A) is chosen by its access key" e2e_choose a
box=$(e2e_wait_window "$E2E_PID" "$about_title" 10) || e2e_fatal "a window titled $about_title appears"
e2e_check "a window titled $about_title appears" true
state=$(e2e_winstate "$about_title")
echo "       $state"
e2e_check "its client area is 288 x 152 pixels" e2e_equal "$(e2e_field "$state" client)" 288x152
# Centred on the 1024 x 768 screen, frame included: a 294 x 174 window at (365, 297). Read
# from X, where it is seen: Wine's own rectangle of a window the manager has just framed
# can stay at (0, 0) while the window shows in its place. The manager may show the box
# before it has taken the place asked for, and it adds a frame of its own: the check waits
# up to two seconds, and allows the size of the frames.
centred() {  # BOX_OFF: how far the box's centre is from the screen's, and what is allowed
  local bl bt bw bh extents fl fr ft fb dx dy tx ty
  read -r bl bt bw bh < <(e2e_geometry "$box")
  extents=$(xprop -id "$box" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r fl fr ft fb <<<"${extents:-0,0,0,0}"
  dx=$((bl + bw / 2 - 512)) dy=$((bt + bh / 2 - 384))
  tx=$((6 + fl + fr)) ty=$((22 + ft + fb))
  BOX_OFF="${bw}x${bh} at ($bl, $bt), the manager's frame $fl,$fr,$ft,$fb; its centre ($dx, $dy) from the screen's, allowed ($tx, $ty)"
  [ "${dx#-}" -le "$tx" ] && [ "${dy#-}" -le "$ty" ]
}
for _ in $(seq 1 20); do
  centred && break
  sleep 0.1
done
centred || true
echo "       on the screen: $BOX_OFF"
e2e_check "the box is centred on the screen" centred
sleep 0.5
shot=$(e2e_shot box)
echo "       screenshot $shot"

# A dialog as the window manager sees it: a dialog (a tool window would be a utility with
# a small caption, left out of Alt+Tab), without a task-bar button of its own.
type=$(xprop -id "$box" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')
net_state=$(xprop -id "$box" _NET_WM_STATE 2>/dev/null | sed 's/.*= //')
echo "       window type: $type; state: $net_state"
e2e_check "it is a dialog to the window manager, not a tool window" \
  e2e_equal "$type" _NET_WM_WINDOW_TYPE_DIALOG
e2e_check "it has no task-bar button" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$net_state"
# The caption: the whole window less the client area, a dialog's caption and frame.
IFS=, read -r wl wt wr wb <<<"$(e2e_field "$state" window)"
extra=$((wb - wt - 152))
echo "       caption and frame: $extra pixels high (a tool window's would be 22 here)"
e2e_check "its caption is a dialog's, taller than a tool window's" test "$extra" -gt 22

# The memory line's blank ends lie on the dialog's face colour, not on the white of the
# version box above it (client rows 104 to 120; the line is centred, its ends are blank).
# The X window is the client area where the manager draws the frame, the whole window where
# Wine draws it: the client lies at the bottom, centred across.
read -r bl bt bw bh < <(e2e_geometry "$box")
border=$(((bw - 288) / 2))
mx=$((bl + border + 4)) my=$((bt + bh - 152 - border + 112))
face=$(e2e_pixel "$shot" "$mx" "$my")
version=$(e2e_pixel "$shot" "$mx" $((my - 20)))
echo "       at the memory line's left end ($mx, $my): $face; in the version box above: $version"
e2e_check "the version box above it is white" e2e_equal "$version" "255 255 255"
e2e_check "the memory line lies on the dialog's face, not on white" test "$face" != "255 255 255"

controls() { e2e_helper wintext.exe "$about_title" 2>/dev/null | tr '\r' '|' || true; }
memory_line() { controls | sed -n 's/^TavikLabel\t\(Total : .*\)$/\1/p' | head -n 1; }
free_kb() { sed -E 's/.*Free : ([0-9,]+)KB$/\1/' <<<"$1" | tr -d ,; }
total_kb() { sed -E 's/^Total : ([0-9,]+)KB .*/\1/' <<<"$1" | tr -d ,; }

texts=$(controls)
echo "$texts" | sed 's/^/       control: /'
e2e_check "the version text names the program and version 1.25" \
  grep -q 'Vantel メモリメーター  Version 1.25' <<<"$texts"
e2e_check "the box carries the mail link" grep -qx $'TavikLabel\ttavik@vantel.example' <<<"$texts"
e2e_check "the box carries the web link" grep -qx $'TavikLabel\thttps://vantel.example/tavik/' <<<"$texts"
e2e_check "the box has its OK button" grep -qx $'Button\tOK' <<<"$texts"

# The machine's free memory as Wine reports it: MemFree + Buffers + Cached (Wine 8), or
# MemAvailable (later Wine). Wine keeps the figure for the rest of the wall-clock second in
# which it read it, so the line can be that second plus a sampling tick old, and reading it
# takes a moment, while other programs on the machine move the figure by many megabytes a
# second: the machine's figures are sampled from 1.5 s before the read until after it.
host_free() {
  awk '/^(MemFree|Buffers|Cached):/ { sum += $2 } /^MemAvailable:/ { avail = $2 }
    END { print sum + 0, avail + 0 }' /proc/meminfo
}
read_line() {  # -> LINE, and HOST as "counted-low available-low counted-high available-high"
  local samples=$E2E_DIR/host-free sampler
  : >"$samples"
  (while :; do host_free >>"$samples"; sleep 0.02; done) &
  sampler=$!
  sleep 1.5
  LINE=$(memory_line)
  sleep 0.05
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  HOST=$(awk 'NF == 2 { if (n++ == 0) { c0 = c1 = $1; a0 = a1 = $2 }
      if ($1 < c0) c0 = $1; if ($1 > c1) c1 = $1; if ($2 < a0) a0 = $2; if ($2 > a1) a1 = $2 }
    END { print c0, a0, c1, a1 }' "$samples")
}
# Within 64 MiB of the range of either kind of figure.
follows_host() {  # line, HOST
  local free counted0 avail0 counted1 avail1 low high
  free=$(free_kb "$1")
  read -r counted0 avail0 counted1 avail1 <<<"$2"
  for pair in "$counted0 $counted1" "$avail0 $avail1"; do
    read -r low high <<<"$pair"
    [ "$free" -ge $((low - 65536)) ] && [ "$free" -le $((high + 65536)) ] && return 0
  done
  echo "       Free $free KB; the machine's figures $2 KB"
  return 1
}

read_line
first=$LINE
echo "       memory line: '$first' (the machine: $HOST KB)"
e2e_check "the memory line reads Total : …KB  Free : …KB (thousands grouped)" \
  grep -Eq '^Total : [0-9]{1,3}(,[0-9]{3})*KB  Free : [0-9]{1,3}(,[0-9]{3})*KB$' <<<"$first"
host_total=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)
e2e_check "Total is the machine's memory ($host_total KB in /proc/meminfo, within 1 %)" \
  awk -v a="$(total_kb "$first")" -v b="$host_total" 'BEGIN { exit !(a > b * 0.99 && a < b * 1.01) }'
e2e_check "Free is the machine's available memory" follows_host "$first" "$HOST"

# Another program takes memory, holds it a few seconds and gives it back.
e2e_check "another program holds $hold MiB" e2e_hold_memory "$hold" 4
sleep 1  # four sampling ticks
read_line
during=$LINE
echo "       memory line while $hold MiB are held: '$during' (the machine: $HOST KB)"
e2e_check "the memory line changes while the memory is held" test "$during" != "$first"
e2e_check "Free follows the machine's figure down" follows_host "$during" "$HOST"
wait "$E2E_HOLDER" || true
sleep 1
read_line
echo "       memory line after it is given back: '$LINE' (the machine: $HOST KB)"
e2e_check "Free follows the machine's figure up again" follows_host "$LINE" "$HOST"
drop=$(($(free_kb "$first") - $(free_kb "$during")))
rise=$(($(free_kb "$LINE") - $(free_kb "$during")))
echo "       Free fell by $drop KB and rose again by $rise KB"

e2e_about_mail_by_keys "$about_title"
# Two more Tabs (the web link) come round to OK again.
xdotool key Tab Tab
sleep 0.3
xdotool key Return
gone=no
for _ in $(seq 1 30); do
  xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^${about_title}\$" >/dev/null 2>&1 || { gone=yes; break; }
  sleep 0.1
done
e2e_check "Return closes the box (OK is its default button)" e2e_equal "$gone" yes
e2e_check "the meter goes on" e2e_running "$E2E_PID"
# The box was a window of the manager's: once it has gone, the menu's access keys still
# reach the menu.
e2e_check "the box opens again from the menu by its access key" e2e_choose a
box_shows() { e2e_wait_window "$E2E_PID" "$about_title" 10 >/dev/null; }
e2e_check "and shows" box_shows
# Escape closes it while a link has the focus too (opened on OK, one Tab takes the focus to
# the mail link, and a link keeps Enter, not Escape).
xdotool key Tab
sleep 0.3
xdotool key Escape
e2e_check "Escape on a link closes the box" e2e_gone "$about_title"
e2e_check "it opens again" e2e_choose a
e2e_check "and shows again" box_shows

# Alt+Tab reaches both dialogs: the options dialog opened after the box, then the box.
options_title="Vantel メモリメーターの設定"
e2e_check "設定 (key o) opens the options dialog beside the box" e2e_choose o
options=$(e2e_wait_window "$E2E_PID" "$options_title" 10) || e2e_fatal "the options dialog appears"
box=$(e2e_wait_window "$E2E_PID" "$about_title" 10) || e2e_fatal "the box stays"
e2e_check "the options dialog is active" e2e_becomes_active "$options"
# The switcher lists the gauge too, once the window manager has it: when it had the focus
# last (for its menu), it stands between the two, and Tab is pressed once more with Alt held.
gauge=$(e2e_gauge)
switch_to() {  # window
  xdotool key alt+Tab
  for _ in $(seq 1 10); do
    [ "$(e2e_active)" = "$(($1))" ] && return 0
    [ "$(e2e_active)" = "$((gauge))" ] && break
    sleep 0.1
  done
  [ "$(e2e_active)" = "$((gauge))" ] && xdotool keydown alt key Tab key Tab keyup alt
  e2e_becomes_active "$1"
}
e2e_check "Alt+Tab activates the About box" switch_to "$box"
echo "       screenshot $(e2e_shot alt-tab)"
e2e_check "Alt+Tab again the options dialog" switch_to "$options"
e2e_check "the meter closes on its close message (the box with it)" e2e_close_meter "$E2E_PID"
e2e_finish
