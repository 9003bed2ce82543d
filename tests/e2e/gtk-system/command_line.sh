#!/bin/bash
# The meter as a command: --version and --help answer in one line with 0, an unknown option
# is named on the standard error with 2; where no X display can be had (none named, Wayland
# alone) one line on the standard error says what it needs and the meter ends non-zero. None
# of them shows a window, takes the single instance or writes a settings file.
#   command_line.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" command_line
x_display=$DISPLAY

run() {  # env arguments... -> OUT, ERR, CODE
  CODE=0
  (cd "$E2E_DIR" && timeout 20 env "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err") || CODE=$?
  OUT=$(cat "$E2E_DIR/out") ERR=$(cat "$E2E_DIR/err")
}
lines() { [ -z "$1" ] && echo 0 || wc -l <<<"$1"; }
nothing_left() {  # what: no window of a meter, no lock taken, no settings file
  e2e_equal "$(DISPLAY=$x_display xdotool search --all --onlyvisible --name '^tavik$' 2>/dev/null)" "" &&
    e2e_equal "$(ls "$XDG_RUNTIME_DIR")" "" &&
    e2e_equal "$(find "$E2E_DIR" -name tavik.ini)" ""
}

# Rows: arguments # exit code # the one line on the output # the one line on the error.
rows=(
  "--version#0#tavik 1.25#"
  "--help#0#Usage: tavik [--help | --version]: shows the round memory meter on the desktop#"
  "--geometry#2##tavik: unknown option '--geometry' (tavik --help lists the options)"
  "--help -q#2##tavik: unknown option '-q' (tavik --help lists the options)"
)
for row in "${rows[@]}"; do
  IFS='#' read -r args code out err <<<"$row"
  read -ra argv <<<"$args"
  run DISPLAY="$x_display" ./tavik "${argv[@]}"
  e2e_check "'tavik $args' ends with $CODE, expected $code" e2e_equal "$CODE" "$code"
  e2e_check "'tavik $args' writes '$out' to its output" e2e_equal "$OUT" "$out"
  e2e_check "'tavik $args' writes '$err' to its errors" e2e_equal "$ERR" "$err"
  e2e_check "'tavik $args' starts no meter" nothing_left
done

# Rows: what the session is | the environment | the reason named in the line.
needs="it needs an X11 display, or Xwayland on a Wayland desktop"
rows=(
  "no display at all (an ssh shell)|-u DISPLAY -u WAYLAND_DISPLAY|no X11 display (DISPLAY is not set)"
  "a Wayland session without Xwayland|-u DISPLAY WAYLAND_DISPLAY=wayland-0|no X11 display (DISPLAY is not set)"
  "GDK_BACKEND=wayland with an X display|DISPLAY=$x_display GDK_BACKEND=wayland|GDK_BACKEND=wayland leaves out X11"
  "a display that is gone|DISPLAY=:999|the X11 display :999 cannot be opened"
)
for row in "${rows[@]}"; do
  IFS='|' read -r what environment reason <<<"$row"
  read -ra envv <<<"$environment"
  run "${envv[@]}" ./tavik
  e2e_check "$what: the meter ends non-zero ($CODE)" test "$CODE" -ne 0 -a "$CODE" -ne 124
  e2e_check "$what: one line on its errors says what it needs" \
    e2e_equal "$(lines "$ERR") $ERR" "1 tavik: $reason; $needs"
  e2e_check "$what: nothing on its output" e2e_equal "$OUT" ""
  e2e_check "$what: and it leaves nothing" nothing_left
done

e2e_finish
