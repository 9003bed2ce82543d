#!/bin/bash
# The settings file across a restart: closing the gauge writes tavik.ini beside the program
# with the Windows build's bytes in UTF-8 (one section, the 23 keys in their order, CR LF);
# a second start takes a size, a place and a name edited into it by hand, and its close keeps
# the keys' order and the file's line ends. Where the program's folder cannot take it, the
# file lives in $XDG_CONFIG_HOME/tavik.
#   settings.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
# Under a window manager, as on a desktop: it places the window, and the close comes from it.
e2e_init "$1" settings
ini="$E2E_DIR/tavik.ini"

expected="[Setting]
TopMost=True
FormFix=False
Size=95
Top= 337
Left= 465
Color=0
PinColor=255
FontName=ＭＳ ゴシック
FontSize=10
FontColor=16777215
FontColor1=255
FontBold=0
FontItalic=0
FontStrikethru=0
FontUnderLine=0
Grad=1
PanelName=Vantel
IntTim=1000
MemClnSZ=@
AtClnMem=0
AtClnMemUse=95
AtClnMinIntTim=5
0PinPos=35"

# The file's lines without their CR, the cleaning size (the machine's) as @.
lines() { tr -d '\r' <"$1" | sed 's/^MemClnSZ=[0-9]*$/MemClnSZ=@/'; }
crlf_only() {  # every line ends with CR LF, and nothing follows the last
  [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ] && [ -z "$(tail -c 1 "$1" | tr -d '\n')" ]
}

e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) || e2e_fatal "the gauge appears"
e2e_check "the gauge stands centred, 95 pixels" \
  e2e_equal "$(e2e_geometry "$gauge")" "465 337 95 95"
e2e_check "the meter writes nothing while it runs" test ! -e "$ini"
e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_check "with exit code 0" e2e_equal "${E2E_STATUS:-}" 0
e2e_check "the close writes tavik.ini beside the program" test -s "$ini"
[ -s "$ini" ] || e2e_fatal "tavik.ini exists"
echo "       tavik.ini:"
sed 's/^/         /' "$ini"
e2e_check "the file holds the 23 keys in their order, the defaults and the centred place" \
  e2e_equal "$(lines "$ini")" "$expected"
e2e_check "its lines end with CR LF, as the Windows build writes them" crlf_only "$ini"
e2e_check "it is UTF-8" iconv -f UTF-8 -t UTF-8 -o /dev/null "$ini"
mem=$(tr -d '\r' <"$ini" | sed -n 's/^MemClnSZ=//p')
e2e_check "MemClnSZ is a multiple of 8 MiB ($mem)" test "$((mem % 8))" -eq 0 -a "$mem" -gt 0
e2e_check "no other file of the save was left beside it" \
  e2e_equal "$(ls "$E2E_DIR" | grep '^tavik\.' | tr '\n' ' ')" "tavik.ini "

# Edited by hand: another size, place and name. The next start takes them.
sed -i 's/^Size=95\r$/Size=120\r/; s/^Top= 337\r$/Top= 50\r/; s/^Left= 465\r$/Left= 100\r/;
  s/^PanelName=Vantel\r$/PanelName=テスト\r/' "$ini"
edited=$(lines "$ini")
e2e_start_meter
gauge=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) || e2e_fatal "the gauge appears again"
e2e_check "the second start takes the file's size and place" \
  e2e_equal "$(e2e_geometry "$gauge")" "100 50 120 120"
e2e_check "the second meter closes" e2e_close_meter "$E2E_PID"
e2e_check "its close keeps every key where it stood, and the edited values" \
  e2e_equal "$(lines "$ini")" "$edited"
e2e_check "and the file's line ends" crlf_only "$ini"

# A read-only file beside the program (the one way to refuse it that holds for root too):
# the user's settings folder takes over, with a copy of it.
user_ini="$XDG_CONFIG_HOME/tavik/tavik.ini"
chmod a-w "$ini"
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears a third time"
e2e_check "a read-only file beside the program is copied into \$XDG_CONFIG_HOME/tavik" \
  test -f "$user_ini"
e2e_check "the third meter closes" e2e_close_meter "$E2E_PID"
e2e_check "its close writes the copy, with the settings carried over" \
  e2e_equal "$(lines "$user_ini")" "$edited"
e2e_check "and leaves the read-only file as it was" e2e_equal "$(lines "$ini")" "$edited"
chmod u+w "$ini"

e2e_finish
