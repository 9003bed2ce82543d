# Sourced by the end-to-end tests: a private copy of the programs, Wine on a display, the
# meter's windows found through X, screenshots and pixel probes, and checks that count.
#   source lib.sh; e2e_init BIN_DIR HELPER_DIR NAME
set -euo pipefail

E2E_HERE="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
E2E_SCRIPTS="$E2E_HERE/../../scripts"
source "$E2E_SCRIPTS/wine-env"
source "$E2E_SCRIPTS/xvfb"

# Window titles of the meter.
E2E_GAUGE_TITLE="${E2E_GAUGE_TITLE:-tavik}"
E2E_PRODUCT_TITLE="Vantel メモリメーター"

E2E_PASSED=0
E2E_FAILED=0
E2E_METER_PIDS=()

# The programs run from a fresh folder of their own, so tavik.ini never leaks between tests,
# under a Wine server of the test's own: no meter of another session holds the
# single-instance name, and the server takes the work area from this test's display (a
# server reads it once, from the display its first desktop process opened).
#   e2e_init BIN_DIR HELPER_DIR NAME [--desktop] [--work-area LEFT,TOP,RIGHT,BOTTOM]
# --desktop: a display of the test's own with a window manager (openbox), for dragging,
# stacking and activation. --work-area: the manager keeps margins so that the work area is
# that rectangle.
e2e_init() {
  local bin=$1 desktop=0 area=
  E2E_HELPERS=$2
  E2E_NAME=$3
  shift 3
  while [ $# -gt 0 ]; do
    case "$1" in
      --desktop) desktop=1 ;;
      --work-area) desktop=1; area=$2; shift ;;
      *) e2e_fatal "e2e_init: unknown option $1" ;;
    esac
    shift
  done
  [ -f "$WINEPREFIX/.tavik-prefix" ] || e2e_fatal "the Wine prefix $WINEPREFIX is ready (scripts/wine-prefix)"
  if [ "$desktop" = 1 ]; then
    [ -z "$area" ] || e2e_margins "$area"
    TAVIK_XVFB_WM=openbox xvfb_start || e2e_fatal "a display with openbox starts"
  elif [ -z "${DISPLAY:-}" ]; then
    xvfb_start
  fi
  e2e_private_wine
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tavik-e2e.XXXXXX")
  tavik_at_exit e2e_cleanup
  cp "$bin/tavik.exe" "$bin/sorbela.dll" "$E2E_DIR/"
  E2E_SHOTS="${E2E_SHOTS:-$PWD/e2e-shots}"
  mkdir -p "$E2E_SHOTS"
  echo "e2e: $E2E_NAME in $E2E_DIR on DISPLAY=$DISPLAY"
}

# An openbox configuration whose margins leave the given work area of the 1024 x 768 screen.
e2e_margins() {  # "left,top,right,bottom"
  local l t r b
  IFS=, read -r l t r b <<<"$1"
  TAVIK_XVFB_WM_CONFIG=$(mktemp "${TMPDIR:-/tmp}/tavik-openbox.XXXXXX")
  tavik_at_exit "rm -f '$TAVIK_XVFB_WM_CONFIG'"
  # No edge resistance: a drag ends exactly where the pointer leaves the window.
  cat >"$TAVIK_XVFB_WM_CONFIG" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <margins><top>$t</top><bottom>$((768 - b))</bottom><left>$l</left><right>$((1024 - r))</right></margins>
</openbox_config>
XML
  export TAVIK_XVFB_WM_CONFIG
}

# A Wine server of the test's own, on a copy of the prefix made of hard links (instant, and
# the files Wine rewrites in place are copied for real).
e2e_private_wine() {
  local copy file
  # Copies left by a test that was killed.
  find "$(dirname "$WINEPREFIX")" -maxdepth 1 -name "$(basename "$WINEPREFIX").e2e-*" \
    -mmin +120 -exec rm -rf {} + 2>/dev/null || true
  copy=$(mktemp -d "${WINEPREFIX%/}.e2e-XXXXXX")
  tavik_at_exit "e2e_private_wine_end '$copy'"
  cp -al "$WINEPREFIX/." "$copy/" 2>/dev/null || cp -a "$WINEPREFIX/." "$copy/"
  for file in "$copy"/*.reg "$copy"/drive_c/windows/*.ini; do
    [ -f "$file" ] && cp --remove-destination "$WINEPREFIX/${file#"$copy"/}" "$file"
  done
  export WINEPREFIX=$copy TAVIK_WINEPREFIX=$copy
}

e2e_private_wine_end() {
  WINEPREFIX=$1 wineserver -k 2>/dev/null || true
  WINEPREFIX=$1 wineserver -w 2>/dev/null || true
  rm -rf "$1"
}

# Runs a Windows program in the loader of its kind, so that $! is the program's process.
e2e_wine() { "$(tavik_wine_loader "$1")" "$@"; }

e2e_cleanup() {
  local pid
  [ -n "${E2E_DIR:-}" ] || return 0
  for pid in "${E2E_METER_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      e2e_wine "$E2E_HELPERS/closewin.exe" tavik.exe --wait 10 >/dev/null 2>&1 || true
      kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$E2E_DIR"
}

e2e_check() {  # description, then a command whose success is the check
  local what=$1
  shift
  if "$@"; then
    echo "  ok   $what"
    E2E_PASSED=$((E2E_PASSED + 1))
  else
    echo "  FAIL $what"
    E2E_FAILED=$((E2E_FAILED + 1))
  fi
}

e2e_finish() {
  echo "$E2E_NAME: $E2E_PASSED passed, $E2E_FAILED failed"
  [ "$E2E_FAILED" -eq 0 ] && [ "$E2E_PASSED" -gt 0 ]
}

e2e_fatal() {
  echo "  FAIL $*"
  E2E_FAILED=$((E2E_FAILED + 1))
  e2e_finish || true
  exit 1
}

# Starts a copy of the meter; its process id goes to E2E_PID.
e2e_start_meter() {
  (cd "$E2E_DIR" && exec "$(tavik_wine_loader tavik.exe)" tavik.exe </dev/null >/dev/null 2>&1) &
  E2E_PID=$!
  E2E_METER_PIDS+=("$E2E_PID")
}

# Prints the X window of a process with that exact title once it is visible; fails after
# the timeout (seconds).
e2e_wait_window() {
  local pid=$1 title=$2 timeout=${3:-20} w
  local tries=$((timeout * 10))
  for _ in $(seq 1 "$tries"); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$w" ]; then
      echo "$w"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits until the process has ended; its exit status goes to E2E_STATUS.
e2e_wait_end() {
  local pid=$1 timeout=${2:-20}
  for _ in $(seq 1 $((timeout * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    return 1
  fi
  E2E_STATUS=0
  wait "$pid" 2>/dev/null || E2E_STATUS=$?
  return 0
}

# Asks the meter to close as the system would (its close message), then waits for its end.
e2e_close_meter() {
  local pid=$1 code=0
  e2e_wine "$E2E_HELPERS/closewin.exe" tavik.exe --wait 20 </dev/null >/dev/null 2>&1 || code=$?
  # Said, so that a failure tells which step it was: 1 no window of the meter was found, 2 it
  # did not end in time; anything else, the helper did not run.
  [ "$code" = 0 ] || { echo "       closewin.exe ended with $code (meter alive: $(e2e_alive "$pid" && echo yes || echo no))"; return 1; }
  e2e_wait_end "$pid" 20
}

e2e_geometry() {  # window -> "left top width height"
  xwininfo -id "$1" | e2e_geometry_of_info
}
e2e_geometry_of_info() {  # xwininfo's output on stdin -> "left top width height"
  awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }'
}

e2e_shot() {  # name -> path of a PNG of the whole screen
  local file="$E2E_SHOTS/$E2E_NAME-$1.png"
  import -window root "$file"
  echo "$file"
}

# The pixels of a rectangle as lines "x y r g b" in screen coordinates.
e2e_pixels() {  # file left top width height
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- |
    od -An -v -tu1 -w3 |
    awk -v l="$2" -v t="$3" -v w="$4" '
      NF == 3 { i = NR - 1; print l + i % w, t + int(i / w), $1, $2, $3 }'
}

e2e_pixel() {  # file x y -> "r g b"
  e2e_pixels "$1" "$2" "$3" 1 1 | awk '{ print $3, $4, $5 }'
}

# Counts the pixels of a rectangle for which an awk condition on x, y, r, g, b holds; extra
# arguments name=value become awk variables.
e2e_count() {  # file left top width height condition [name=value...]
  local file=$1 l=$2 t=$3 w=$4 h=$5 cond=$6
  shift 6
  local vars=() v
  for v in "$@"; do vars+=(-v "$v"); done
  e2e_pixels "$file" "$l" "$t" "$w" "$h" |
    awk "${vars[@]}" "{ x = \$1; y = \$2; r = \$3; g = \$4; b = \$5 } ($cond) { n++ } END { print n + 0 }"
}

# Alive and not yet ended (a child that has ended stays a zombie until it is waited for).
e2e_alive() { [ -r "/proc/$1/stat" ] && ! sed 's/.*) //' "/proc/$1/stat" | grep -q '^[ZX]'; }

# Runs the process in short steps, held still (SIGSTOP) while the command looks, until a look
# succeeds; then it stays held (the caller lets it go). A cleaner fills its block in less time
# than a few looks take.
e2e_hold_when() {  # pid tries command...
  local pid=$1 tries=$2
  shift 2
  for _ in $(seq 1 "$tries"); do
    e2e_alive "$pid" && kill -STOP "$pid" 2>/dev/null || return 1
    if "$@"; then return 0; fi
    kill -CONT "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# True when the process is running, as a check.
e2e_running() { kill -0 "$1" 2>/dev/null; }
e2e_equal() { [ "$1" = "$2" ] || { echo "       got '$1', expected '$2'"; return 1; }; }
e2e_at_least() { [ "$1" -ge "$2" ] || { echo "       got $1, expected at least $2"; return 1; }; }

# Runs one of the helper programs; its output comes back once it has ended (scripts/wine-run).
e2e_helper() {  # program, arguments...
  local program=$1
  shift
  "$E2E_SCRIPTS/wine-run" "$E2E_HELPERS/$program" "$@" </dev/null
}

# How the system sees a window: "topmost=1 window=L,T,R,B client=WxH workarea=L,T,R,B".
e2e_winstate() { { e2e_helper wintext.exe --state "$1" 2>/dev/null || true; } | tr -d '\r' | head -n 1; }
e2e_field() { tr ' ' '\n' <<<"$1" | sed -n "s/^$2=//p"; }  # line, name -> value

# How the settings file is written: in the system's ANSI code page with CR LF under Wine, as
# the profile services keep it (the desktop build's lib writes UTF-8).
E2E_INI_CODESET=CP932
E2E_INI_EOL=$'\r\n'

# The settings file the meter would write with its defaults, changed by KEY=VALUE arguments
# (Top and Left stay out unless given: the gauge then starts centred).
e2e_write_ini() {
  local rows=(TopMost=True FormFix=False Size=95 Top= Left= Color=0 PinColor=255
    "FontName=ＭＳ ゴシック" FontSize=10 FontColor=16777215 FontColor1=255 FontBold=0
    FontItalic=0 FontStrikethru=0 FontUnderLine=0 Grad=1 PanelName=Vantel IntTim=1000
    MemClnSZ=0 AtClnMem=0 AtClnMemUse=95 AtClnMinIntTim=5 0PinPos=35)
  local change row i
  for change in "$@"; do
    for i in "${!rows[@]}"; do
      [ "${rows[i]%%=*}" = "${change%%=*}" ] && rows[i]=$change
    done
  done
  { printf '[Setting]%s' "$E2E_INI_EOL"
    for row in "${rows[@]}"; do
      [ -n "${row#*=}" ] && printf '%s%s' "$row" "$E2E_INI_EOL"
    done
  } | iconv -f UTF-8 -t "$E2E_INI_CODESET" >"$E2E_DIR/tavik.ini"
}

e2e_ini_text() { iconv -f "$E2E_INI_CODESET" -t UTF-8 "$E2E_DIR/tavik.ini" | tr -d '\r' | grep -v '^[[:space:]]*$'; }
e2e_ini_value() { e2e_ini_text | sed -n "s/^$1=[[:space:]]*//p" | head -n 1; }

# The gauge's X window now. Wine replaces the X window of a frameless window when it is
# first activated (the window manager takes it over then), so it is looked up each time.
e2e_gauge() { e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 5; }

# The gauge's place as "left top".
e2e_place() { local w; w=$(e2e_gauge) && e2e_geometry "$w" | awk '{ print $1, $2 }'; }

# Whether the window manager has taken the gauge over (Wine maps a frameless window
# override-redirect until it is first activated, then replaces it with a managed one).
e2e_managed() { xwininfo -id "$(e2e_gauge)" 2>/dev/null | grep -q 'Override Redirect State: no'; }

# Has the window manager take the gauge over, leaving its place and state as they were.
# Wine maps a frameless window override-redirect and replaces it with a managed X window
# the first time it changes place or stacking while active (a drag does it too, drag.sh);
# only then has it a _NET_WM_STATE. Turning 常に手前に表示 off and on again does the
# replacing. Fails when the manager did not take the gauge or it moved.
e2e_activate() {
  local before
  before=$(e2e_place)
  e2e_choose t && e2e_choose t || return 1
  for _ in $(seq 1 30); do
    e2e_managed && break
    sleep 0.1
  done
  e2e_managed && [ "$(e2e_settled_place)" = "$before" ]
}

# Waits until the gauge stands still (two reads 0.2 s apart agree); prints "left top".
e2e_settled_place() {
  local was now
  was=$(e2e_place)
  for _ in $(seq 1 15); do
    sleep 0.2
    now=$(e2e_place)
    [ "$now" = "$was" ] && break
    was=$now
  done
  echo "$now"
}

# Drags the gauge with the left button, as a hand would: presses at (x, y) on the screen,
# moves in small steps to (x + dx, y + dy), waits there and releases. E2E_DURING gets the
# place before the release, E2E_DROPPED the place after it, both as "left top".
e2e_drag() {  # x y dx dy
  local x=$1 y=$2 dx=$3 dy=$4 steps=8 i left top want
  read -r left top < <(e2e_place)
  want="$((left + dx)) $((top + dy))"
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  # The system's move loop starts on the press; motion before it would be lost.
  sleep 0.3
  for i in $(seq 1 "$steps"); do
    xdotool mousemove "$((x + dx * i / steps))" "$((y + dy * i / steps))"
    sleep 0.08
  done
  for _ in $(seq 1 15); do
    [ "$(e2e_place)" = "$want" ] && break
    sleep 0.1
  done
  E2E_DURING=$(e2e_place)
  xdotool mouseup 1
  E2E_DROPPED=$(e2e_settled_place)
}

# Prints the pop-up menu of the process once it is visible: a window without a title that
# the window manager leaves alone.
e2e_popup() {  # pid [timeout seconds]
  local pid=$1 tries=$((${2:-5} * 10)) w info
  [ "$tries" -gt 0 ] || tries=1
  for _ in $(seq 1 "$tries"); do
    for w in $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null || true); do
      info=$(xwininfo -id "$w" 2>/dev/null) || continue
      if grep -q '(has no name)' <<<"$info" && grep -q 'Override Redirect State: yes' <<<"$info"; then
        echo "$w"
        return 0
      fi
    done
    [ "$tries" -gt 1 ] && sleep 0.1
  done
  return 1
}

e2e_popup_gone() {  # pid [timeout seconds]
  local pid=$1
  for _ in $(seq 1 $((${2:-5} * 10))); do
    e2e_popup "$pid" 0 >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Right-clicks at the point (the gauge's centre unless given) and prints the menu's window.
e2e_open_menu() {  # [x y]
  local x=${1:-} y=${2:-} left top width height
  if [ -z "$x" ]; then
    read -r left top width height < <(e2e_geometry "$(e2e_gauge)")
    x=$((left + width / 2))
    y=$((top + height / 2))
  fi
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool click 3
  e2e_popup "$E2E_PID" 5
}

# Opens the menu and chooses an item by its access key; fails when the menu does not open
# or does not close.
e2e_choose() {  # key
  e2e_open_menu >/dev/null || return 1
  sleep 0.2
  xdotool key "$1"
  e2e_popup_gone "$E2E_PID" 5
}

# Reads a menu from a screenshot: its lines of text from the top, the line after which the
# separator runs, and the dark pixels in the check-mark column of each line of text, as
# "texts=6 separator_after=5 checks=14,0,0,0,0,0". Black text on a light menu.
e2e_menu_layout() {  # screenshot, menu window
  local l t w h
  read -r l t w h < <(e2e_geometry "$2")
  e2e_pixels "$1" "$l" "$t" "$w" "$h" | awk -v l="$l" -v t="$t" -v w="$w" -v h="$h" '
    { x = $1 - l; y = $2 - t
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) next
      if ($3 < 100 && $4 < 100 && $5 < 100) { ink[y]++; if (x < 20) mark[y]++ }
      if ($3 == $4 && $4 == $5 && $3 >= 100 && $3 <= 200) rule[y]++ }
    END {
      n = 0; sep = -1; inside = 0
      for (y = 1; y < h - 1; y++) {
        if (ink[y] >= 2) {
          if (!inside) { n++; checks[n] = 0; inside = 1 }
          checks[n] += mark[y]
        } else {
          inside = 0
          if (rule[y] >= (w - 2) * 0.7) sep = n
        }
      }
      printf "texts=%d separator_after=%d checks=", n, sep
      for (i = 1; i <= n; i++) printf "%s%d", (i > 1 ? "," : ""), checks[i]
      print "" }'
}

# The window manager's state atoms of the gauge, one line.
# The cleaner of this test's folder (its command line names the folder), once the meter has
# started it: its process id in E2E_CLEANER; fails when none comes within five seconds.
e2e_cleaner_pid() { pgrep -f "${E2E_DIR##*/}.sorbela\.dll" | head -n 1; }
e2e_cleaner_started() {
  E2E_CLEANER=
  for _ in $(seq 1 500); do
    E2E_CLEANER=$(e2e_cleaner_pid || true)
    [ -n "$E2E_CLEANER" ] && return 0
    sleep 0.01
  done
  return 1
}

# Whether a window of the meter with that title shows, and a wait (three seconds at most) until
# none does.
e2e_shown() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" >/dev/null 2>&1; }
e2e_gone() {  # title
  for _ in $(seq 1 30); do
    e2e_shown "$1" || return 0
    sleep 0.1
  done
  return 1
}

# A program that writes down each link it is given, one a line in $E2E_OPENED; the test makes
# it the handler of mailto: its platform's way.
e2e_link_recorder() {
  E2E_OPENED=$E2E_DIR/opened
  E2E_RECORDER=$E2E_DIR/link-recorder
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> %s\n' "$E2E_OPENED" >"$E2E_RECORDER"
  chmod +x "$E2E_RECORDER"
}

# The About box, opened on OK: Tab goes on to the mail link, whose Enter opens it as its click
# does (the recorder is given it), and the box stays.
e2e_about_mail_by_keys() {  # title
  xdotool key Tab
  sleep 0.3
  echo "       screenshot with the link focused $(e2e_shot link-focus)"
  xdotool key Return
  local _
  for _ in $(seq 1 50); do e2e_was_mailed && break; sleep 0.1; done
  echo "       the recorder was given: $(tr '\n' ' ' <"$E2E_OPENED" 2>/dev/null)"
  e2e_check "Tab, then Enter on the mail link opens it" e2e_was_mailed
  e2e_check "the box stays" e2e_shown "$1"
}
e2e_was_mailed() { grep -qx 'mailto:tavik@vantel.example' "$E2E_OPENED" 2>/dev/null; }

# The focused control of a dialog of the meter, as wintext --focus reports it, and Tab
# pressed until the focused control has that text (at most 20 times).
e2e_focus() { e2e_helper wintext.exe --focus "$1" 2>/dev/null | tr -d '\r' | head -n 1; }
e2e_tab_to() {  # dialog title, text
  local now
  for _ in $(seq 1 20); do
    xdotool key Tab
    sleep 0.15
    now=$(e2e_focus "$1")
    [ "$(sed -n 's/.* text=//p' <<<"$now")" = "$2" ] && return 0
  done
  echo "       the focus never reached '$2' (last: $now)"
  return 1
}

# The gauge's tip as the system shows it: TIP_RECT "l,t,r,b" and its lines in TIP_LINES;
# fails while none is visible.
e2e_read_tip() {
  local out
  out=$({ e2e_helper wintext.exe --class TavikTip 2>/dev/null || true; } | tr -d '\r')
  [ -n "$out" ] || return 1
  TIP_RECT=$(head -n 1 <<<"$out" | sed 's/^window=//')
  mapfile -t TIP_LINES < <(tail -n +2 <<<"$out")
}
e2e_wait_tip() {
  for _ in $(seq 1 30); do
    e2e_read_tip && return 0
    sleep 0.1
  done
  return 1
}
e2e_tip_gone() {
  for _ in $(seq 1 30); do
    e2e_read_tip || return 0
    sleep 0.1
  done
  return 1
}

# The window that has the focus as the window manager says (decimal), and a wait until the
# given window has it.
e2e_active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //; s/,.*//' | xargs printf '%d\n' 2>/dev/null; }
e2e_becomes_active() {  # window
  for _ in $(seq 1 30); do
    [ "$(e2e_active)" = "$(($1))" ] && return 0
    sleep 0.1
  done
  echo "       active: $(e2e_active), expected $(($1))"
  return 1
}

# Another program takes MIB MiB of memory and holds it for SECONDS; returns once it holds
# them (its output in E2E_HOLDER_OUT, its process E2E_HOLDER).
e2e_hold_memory() {  # MIB SECONDS
  E2E_HOLDER_OUT="$E2E_DIR/holdmem.out"
  (e2e_helper holdmem.exe "$1" "$2" >"$E2E_HOLDER_OUT" 2>&1) &
  E2E_HOLDER=$!
  for _ in $(seq 1 100); do
    grep -q '^held' "$E2E_HOLDER_OUT" 2>/dev/null && break
    kill -0 "$E2E_HOLDER" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "^held $1 MiB" "$E2E_HOLDER_OUT"
}

# The gauge as a screen reader reads it (accwalk through oleacc: its client object's name),
# and the memory in use as the system reports it, in whole per cent.
e2e_walk() { e2e_helper accwalk.exe "$1" 2>/dev/null | tr -d '\r' || true; }
e2e_gauge_name() { e2e_walk "$E2E_GAUGE_TITLE" | sed -n '1s/^role=[a-z]* name="\([^"]*\)".*/\1/p'; }
e2e_memory_load() {
  e2e_helper memstat.exe 2>/dev/null | tr -d '\r' |
    awk -F'[= ]' '{ printf "%d\n", ($2 - $4) * 100 / $2 + 0.5 }'
}
# The figure of a name "tavik 使用中 N%".
e2e_name_figure() { sed -n 's/^tavik 使用中 \([0-9]\{1,3\}\)%$/\1/p' <<<"$1"; }
# The gauge's name (E2E_NAME_READ), and the system's figure around the read (E2E_LOAD,
# "LOW HIGH"): other programs on the machine move it meanwhile, and the gauge shows the
# sample of its last tick, which may lie before the read by a tick (250 ms in these tests)
# and more on a loaded machine: the system's figure is followed through the second before
# the read, not only at it.
e2e_read_gauge_name() {
  local loads=() start
  start=$(date +%s%N)
  while [ $((($(date +%s%N) - start) / 1000000)) -lt 1000 ]; do loads+=("$(e2e_memory_load)"); done
  E2E_NAME_READ=$(e2e_gauge_name)
  loads+=("$(e2e_memory_load)")
  sleep 0.5
  loads+=("$(e2e_memory_load)")
  E2E_LOAD=$(printf '%s\n' "${loads[@]}" | sort -n | sed -n '1p;$p' | tr '\n' ' ')
}
e2e_near_load() {  # figure "LOW HIGH": within 2 of the system's figures around the read
  local low high
  read -r low high <<<"$2"
  [ -n "$1" ] && [ "$1" -ge $((low - 2)) ] && [ "$1" -le $((high + 2)) ] ||
    { echo "       the name says '$1' %, the system $low to $high %"; return 1; }
}

# The name's figure moved from FIRST to SECOND where the system's figure around the read
# ("LOW HIGH") has moved away from FIRST; other programs on the machine may have brought it
# back meanwhile, and then only e2e_near_load has something to say.
e2e_name_moved() {  # first second "LOW HIGH"
  local low high
  read -r low high <<<"$3"
  if [ "$low" -gt $(($1 + 2)) ] || [ "$high" -lt $(($1 - 2)) ]; then
    [ "$2" != "$1" ] || { echo "       the name stayed at $1 %, the system at $low to $high %"; return 1; }
  else
    echo "       the system's figure is near $1 % again ($low to $high %, other programs)"
  fi
}

# The gauge's top-left, "left,top" (as the program's system sees it).
e2e_corner() { e2e_field "$(e2e_winstate "$E2E_GAUGE_TITLE")" window | cut -d, -f1,2; }
# A key pressed while the gauge has the focus moves it by (dx, dy), exactly.
e2e_moves_by() {  # key dx dy
  local before after bl bt
  before=$(e2e_corner)
  IFS=, read -r bl bt <<<"$before"
  xdotool key "$1"
  for _ in $(seq 1 20); do
    after=$(e2e_corner)
    [ "$after" != "$before" ] && break
    sleep 0.05
  done
  e2e_equal "$after" "$((bl + $2)),$((bt + $3))"
}
# Each arrow moves the gauge by a pixel, by ten with Shift.
e2e_check_arrow_moves() {
  local key dx dy
  while read -r key dx dy; do
    e2e_check "$key moves the gauge by ($dx, $dy)" e2e_moves_by "$key" "$dx" "$dy"
  done <<'TABLE'
Right 1 0
Left -1 0
Down 0 1
Up 0 -1
shift+Right 10 0
shift+Down 0 10
shift+Left -10 0
shift+Up 0 -10
TABLE
}

e2e_net_state() { xprop -id "$(e2e_gauge)" _NET_WM_STATE 2>/dev/null | sed 's/.*= //'; }

# Opens a window of the meter by the menu's access key and reads it with the walker (a
# command given the window's title) into E2E_WALK, shown in the log.
e2e_open_and_read() {  # key title walker...
  local key=$1 title=$2
  shift 2
  e2e_choose "$key" || return 1
  e2e_wait_window "$E2E_PID" "$title" 10 >/dev/null || { echo "       no window '$title'"; return 1; }
  sleep 0.5
  E2E_WALK=$("$@" "$title")
  echo "$E2E_WALK" | sed 's/^/       /'
  [ -n "$E2E_WALK" ]
}

# What a walk of a screen reader's client (accwalk, atspi-walk) read, one object a line, in
# E2E_WALK: whether an object of the role and name (and with what else its line holds) is
# there, and whether lines holding the given texts come in the given order.
e2e_read() {  # role name [what else]
  local lines
  lines=$(grep -F "role=$1 name=\"$2\"" <<<"$E2E_WALK")
  [ -n "$lines" ] || { echo "       no $1 named '$2'"; return 1; }
  [ -z "${3:-}" ] || grep -qF -- "$3" <<<"$lines" || { echo "$lines" | sed 's/^/       /'; return 1; }
}
e2e_read_in_order() {  # texts, each found on a line after the one before
  local a b
  while [ $# -gt 1 ]; do
    a=$(grep -nF -m1 -- "$1" <<<"$E2E_WALK" | cut -d: -f1)
    b=$(grep -nF -m1 -- "$2" <<<"$E2E_WALK" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] ||
      { echo "       '$1' at line ${a:-none}, '$2' at ${b:-none}"; return 1; }
    shift
  done
}
