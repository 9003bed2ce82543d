#!/bin/bash
# tavik.ini held open without sharing by another program (a virus scanner, a sync client)
# while the meter starts. "released": the file is let go about a second after the start; the
# meter waits for it, stands where the file says and saves there. "through": it stays held
# through the whole first run; the meter starts fresh and saves into the user's folder, the
# file beside it untouched, and once it is let go the next run stands where the first ended.
#   held.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" held --desktop
ini="$E2E_DIR/tavik.ini"

appdata_ini() {
  find "$WINEPREFIX/drive_c/users" -maxdepth 5 -ipath '*/appdata/roaming/tavik/tavik.ini' \
    2>/dev/null | head -n 1
}
ini_value_in() { iconv -f CP932 -t UTF-8 "$1" | tr -d '\r' | sed -n "s/^$2=[[:space:]]*//p" | head -n 1; }

# Holds tavik.ini for the given milliseconds (0: until killed); HOLDER is its process.
HOLDER=
hold() {
  local out="$E2E_DIR/holdfile.out" helper="$E2E_HELPERS/holdfile.exe"
  rm -f "$out"
  (cd "$E2E_DIR" && exec "$(tavik_wine_loader "$helper")" "$helper" tavik.ini "$1" \
    </dev/null >"$out" 2>&1) &
  HOLDER=$!
  tavik_at_exit "kill $HOLDER 2>/dev/null || true"
  for _ in $(seq 1 100); do
    grep -q '^held' "$out" 2>/dev/null && return 0
    kill -0 "$HOLDER" 2>/dev/null || break
    sleep 0.1
  done
  cat "$out" 2>/dev/null || true
  return 1
}

start_and_wait() {  # what, for the checks
  e2e_start_meter
  e2e_check "$1: the meter starts while the file is held" kill -0 "$HOLDER"
  e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 60 >/dev/null || e2e_fatal "$1: the gauge appears"
  sleep 0.5
}

# --- released: held for about a second past the start --------------------------------------
e2e_write_ini Top=100 Left=100
hold 1500 || e2e_fatal "another program holds tavik.ini"
start_and_wait released
e2e_check "released: the gauge stands where the file says" e2e_equal "$(e2e_settled_place)" "100 100"
e2e_wait_end "$HOLDER" 10 || true
e2e_drag 147 147 200 100
e2e_check "released: the gauge is dragged to (300, 200)" e2e_equal "$E2E_DROPPED" "300 200"
e2e_check "released: 終了(&X) ends the meter" e2e_choose x
e2e_check "released: the meter ends" e2e_wait_end "$E2E_PID" 20
e2e_check "released: the save goes beside the program" \
  e2e_equal "$(e2e_ini_value Left) $(e2e_ini_value Top)" "300 200"
e2e_check "released: nothing goes to the user's folder" test -z "$(appdata_ini)"

# --- through: held through the whole first run ---------------------------------------------
e2e_write_ini Top=100 Left=100
before=$(md5sum <"$ini")
hold 0 || e2e_fatal "another program holds tavik.ini again"
start_and_wait through
e2e_check "through: the first run starts centred, with the defaults" \
  e2e_equal "$(e2e_settled_place)" "465 337"
e2e_drag 512 384 -165 -137
e2e_check "through: the gauge is dragged to (300, 200)" e2e_equal "$E2E_DROPPED" "300 200"
e2e_check "through: 位置固定(&F) is chosen" e2e_choose f
e2e_check "through: 終了(&X) is chosen" e2e_choose x
e2e_check "through: the first run ends" e2e_wait_end "$E2E_PID" 20
e2e_check "through: the file is still held at the end" kill -0 "$HOLDER"
kill "$HOLDER" 2>/dev/null || true
e2e_wait_end "$HOLDER" 10 || true
e2e_check "through: the held file was not written" e2e_equal "$(md5sum <"$ini")" "$before"
where=$(appdata_ini)
e2e_check "through: the first run saved into the user's folder" test -n "$where"

e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 60 >/dev/null || e2e_fatal "through: the gauge appears again"
sleep 0.5
e2e_check "through: the next run stands where the first one ended" \
  e2e_equal "$(e2e_settled_place)" "300 200"
e2e_drag 347 247 -150 -100
e2e_check "through: the next run keeps its position fixed" e2e_equal "$E2E_DROPPED" "300 200"
e2e_check "through: 終了(&X) ends it again" e2e_choose x
e2e_check "through: the next run ends" e2e_wait_end "$E2E_PID" 20
where=$(appdata_ini)
e2e_check "through: the user's folder keeps the change" \
  e2e_equal "$(ini_value_in "${where:-/dev/null}" FormFix)" True
e2e_check "through: the file beside the program is as it was" e2e_equal "$(md5sum <"$ini")" "$before"
e2e_finish
