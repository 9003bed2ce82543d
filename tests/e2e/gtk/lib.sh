# Sourced by the native whole-program tests: the Wine tests' helpers (screenshots, pixel
# probes, the drag, the menu by its keys) with the native meter in Wine's place, on a display
# of the test's own with openbox.
#   source lib.sh; e2e_init BIN_DIR NAME [--work-area LEFT,TOP,RIGHT,BOTTOM]
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../lib.sh"
unset WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# Pixel sizes as the tests expect them, whatever the desktop's scale (TAVIK_E2E_SCALE=2: a
# desktop at 200 %, twice the device pixels for the same layout); no accessibility bus.
E2E_SCALE=${TAVIK_E2E_SCALE:-1}
export GDK_SCALE=$E2E_SCALE GDK_DPI_SCALE=1 NO_AT_BRIDGE=1 GTK_A11Y=none
# The pickers keep their custom colours in GSettings: in memory here, with no session bus.
export GSETTINGS_BACKEND=memory

e2e_init() {
  local bin=$1 area=
  E2E_NAME=$2
  shift 2
  while [ $# -gt 0 ]; do
    case "$1" in
      --work-area) area=$2; shift ;;
      *) e2e_fatal "e2e_init: unknown option $1" ;;
    esac
    shift
  done
  [ -z "$area" ] || e2e_margins "$area"
  # E2E_WM: another window manager than openbox; a test skips where it is not installed.
  local wm=${E2E_WM:-openbox} rc=0
  TAVIK_XVFB_WM=$wm xvfb_start || rc=$?
  if [ "$rc" = 77 ]; then echo "SKIP: $wm is not installed"; exit 77; fi
  [ "$rc" = 0 ] || e2e_fatal "a display with $wm starts"
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tavik-e2e.XXXXXX")
  tavik_at_exit e2e_cleanup
  # A home, settings folder and runtime folder of the test's own: no meter of the user's
  # session holds the single instance, and no settings leak in.
  mkdir -p "$E2E_DIR/home/.config" "$E2E_DIR/run"
  chmod 700 "$E2E_DIR/run"
  export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config" XDG_RUNTIME_DIR="$E2E_DIR/run"
  cp "$bin/tavik" "$E2E_DIR/"
  local cleaner
  for cleaner in sorbela sorbela.dll; do
    [ -f "$bin/$cleaner" ] && cp "$bin/$cleaner" "$E2E_DIR/"
  done
  E2E_SHOTS="${E2E_SHOTS:-$PWD/e2e-shots}"
  mkdir -p "$E2E_SHOTS"
  echo "e2e: $E2E_NAME in $E2E_DIR on DISPLAY=$DISPLAY"
}

e2e_start_meter() {
  (cd "$E2E_DIR" && exec ./tavik </dev/null >>"$E2E_DIR/meter.log" 2>&1) &
  E2E_PID=$!
  E2E_METER_PIDS+=("$E2E_PID")
}

# Asks the gauge to close as the desktop would (the window manager's close, WM_DELETE_WINDOW),
# then waits for the meter's end.
e2e_close_meter() {
  local pid=$1 w
  w=$(e2e_wait_window "$pid" "$E2E_GAUGE_TITLE" 5) || return 1
  wmctrl -i -c "$w" || return 1
  e2e_wait_end "$pid" 20
}

e2e_cleanup() {
  local pid
  [ -n "${E2E_DIR:-}" ] || return 0
  for pid in "${E2E_METER_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      e2e_close_meter "$pid" >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  if [ -s "$E2E_DIR/meter.log" ]; then
    echo "       the meter's output:"
    sed 's/^/         /' "$E2E_DIR/meter.log" | head -n 20
  fi
  rm -rf "$E2E_DIR"
}

# The settings file is UTF-8 natively.
E2E_INI_CODESET=UTF-8
E2E_INI_EOL=$'\n'

# The gauge is managed from its first map on (no override-redirect stage as under Wine).
e2e_managed() { xwininfo -id "$(e2e_gauge)" 2>/dev/null | grep -q 'Override Redirect State: no'; }

# The window manager's work area, "left,top,right,bottom".
e2e_work_area() {
  xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', *' '{ print $1 "," $2 "," $1 + $3 "," $2 + $4 }'
}

# GDK names every X window of the program after it ("tavik", like the gauge's title), its
# pop-ups and helper windows too: a window of the process is the managed one with the title.
e2e_wait_window() {
  local pid=$1 title=$2 timeout=${3:-20} w
  for _ in $(seq 1 $((timeout * 10))); do
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null || true); do
      if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no'; then
        echo "$w"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The pop-up menu: a visible override-redirect window of the process on the screen (GDK's
# own helper windows stand off it, at -100, -100).
e2e_popup() {  # pid [timeout seconds]
  local pid=$1 tries=$((${2:-5} * 10)) w x y width height
  [ "$tries" -gt 0 ] || tries=1
  for _ in $(seq 1 "$tries"); do
    for w in $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null || true); do
      xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
      read -r x y width height < <(e2e_geometry "$w")
      if [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$width" -gt 20 ] && [ "$height" -gt 20 ]; then
        echo "$w"
        return 0
      fi
    done
    [ "$tries" -gt 1 ] && sleep 0.1
  done
  return 1
}

# Waits until no managed window of the process has the title.
e2e_window_gone() {  # pid title [timeout seconds]
  local pid=$1 title=$2 w found
  for _ in $(seq 1 $((${3:-5} * 10))); do
    found=0
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null || true); do
      xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && found=1
    done
    [ "$found" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# Dark pixels (a check mark) in the menu's left column, per sixth of its height from the top:
# "n1,n2,...,n6".
e2e_menu_marks() {  # screenshot, menu window
  local l t w h
  read -r l t w h < <(e2e_geometry "$2")
  e2e_pixels "$1" "$l" "$t" 24 "$h" | awk -v t="$t" -v h="$h" '
    $3 < 100 && $4 < 100 && $5 < 100 { band[int(($2 - t) * 6 / h)]++ }
    END { for (i = 0; i < 6; i++) printf "%s%d", (i ? "," : ""), band[i] + 0; print "" }'
}

# Managed windows of the process, one id a line.
e2e_managed_windows() {  # pid
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null || true); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$w"
  done
}

# Waits for a managed window of the process that is none of the given ones; prints it.
e2e_new_window() {  # pid timeout known-window...
  local pid=$1 timeout=$2 w k new
  shift 2
  for _ in $(seq 1 $((timeout * 10))); do
    for w in $(e2e_managed_windows "$pid"); do
      new=1
      for k in "$@"; do [ "$k" = "$w" ] && new=0; done
      if [ "$new" = 1 ]; then echo "$w"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}

# Clicks at client pixels of a window.
e2e_click_at() {  # window x y
  local l t
  read -r l t _ _ < <(e2e_geometry "$1")
  xdotool mousemove $((l + $2)) $((t + $3))
  sleep 0.1
  xdotool click 1
}

# An accessibility bus of the test's own, as a desktop session has one: a session bus, the
# AT-SPI bus launcher on it (which starts the accessibility bus and its registry), and GTK
# told to speak to it. Call before e2e_start_meter; skips (77) where AT-SPI is missing.
e2e_a11y_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher address
  [ -x "$launcher" ] && command -v dbus-daemon >/dev/null &&
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "SKIP: AT-SPI (at-spi2-core, python3-gi, gir1.2-atspi-2.0) is not installed"; exit 77; }
  address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$E2E_DIR/bus.pid") ||
    e2e_fatal "a session bus starts"
  tavik_at_exit "kill \$(cat '$E2E_DIR/bus.pid' 2>/dev/null) 2>/dev/null || true"
  export DBUS_SESSION_BUS_ADDRESS=$address
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  E2E_A11Y_LAUNCHER=$!
  tavik_at_exit "kill $E2E_A11Y_LAUNCHER 2>/dev/null || true"
  unset NO_AT_BRIDGE GTK_A11Y
  for _ in $(seq 1 50); do
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: && return 0
    sleep 0.1
  done
  e2e_fatal "the accessibility bus starts"
}

# The gauge's top-left, "left,top", as X places it.
e2e_corner() { e2e_geometry "$(e2e_gauge)" | awk '{ print $1 "," $2 }'; }

# The windows of the meter as a screen reader reads them (atspi-walk): all, or those named.
E2E_ATSPI_WALK="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/atspi-walk"
e2e_walk() { /usr/bin/python3 "$E2E_ATSPI_WALK" "$E2E_PID" "$@"; }
# The gauge's frame is found by its name, which is not its title.
e2e_gauge_name() {
  e2e_walk 2>/dev/null | sed -n 's/^role=frame name="\(tavik 使用中 [0-9]*%\)".*/\1/p' | head -n 1
}
e2e_memory_load() {
  awk '/^MemTotal:/ { t = $2 } /^MemAvailable:/ { a = $2 } END { printf "%d\n", (t - a) * 100 / t + 0.5 }' /proc/meminfo
}

# Another program (memhold, in the helpers' folder) takes an eighth of the memory, at most a
# third of what is free (E2E_FREE MiB), and holds it until the test ends; E2E_HELD=1 once it
# holds it, empty where too little is free (less than a twentieth of the memory) to see a
# change by.
e2e_hold_some_memory() {  # helpers folder
  local total avail
  total=$(awk '/^MemTotal:/ { print int($2 / 1024) }' /proc/meminfo)
  avail=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  E2E_FREE=$avail
  E2E_HOLD=$((total / 8 < avail / 3 ? total / 8 : avail / 3))
  E2E_HELD=
  [ "$E2E_HOLD" -ge $((total / 20)) ] || return 0
  "$1/memhold" "$E2E_HOLD" >"$E2E_DIR/memhold.out" 2>&1 &
  E2E_HOLDER=$!
  tavik_at_exit "kill $E2E_HOLDER 2>/dev/null || true"
  for _ in $(seq 1 300); do
    grep -q held "$E2E_DIR/memhold.out" && break
    kill -0 "$E2E_HOLDER" 2>/dev/null || break
    sleep 0.1
  done
  grep -q held "$E2E_DIR/memhold.out" && E2E_HELD=1
  return 0
}
