#!/bin/bash
# Closing the gauge writes tavik.ini beside the program: one section, the 23 keys in their
# order, the defaults, the centred position, Japanese text in Shift-JIS. A second start
# takes the file's size and position, and its close keeps the keys' order.
#   settings.sh BIN_DIR HELPER_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh"
e2e_init "$1" "$2" settings
ini="$E2E_DIR/tavik.ini"

# key, then the whole line expected; a line starting with ~ is an extended regex instead.
# Top and Left: the centred window stands at pixel (465, 337) (see gauge.sh); Windows writes
# them with a leading blank ("Top= 337"), Wine drops blanks before a value.
expected=(
  "TopMost|TopMost=True"
  "FormFix|FormFix=False"
  "Size|Size=95"
  "Top|~^Top= ?337$"
  "Left|~^Left= ?465$"
  "Color|Color=0"
  "PinColor|PinColor=255"
  "FontName|FontName=ＭＳ ゴシック"
  "FontSize|FontSize=10"
  "FontColor|FontColor=16777215"
  "FontColor1|FontColor1=255"
  "FontBold|FontBold=0"
  "FontItalic|FontItalic=0"
  "FontStrikethru|FontStrikethru=0"
  "FontUnderLine|FontUnderLine=0"
  "Grad|Grad=1"
  "PanelName|PanelName=Vantel"
  "IntTim|IntTim=1000"
  "MemClnSZ|~^MemClnSZ=[1-9][0-9]*$"
  "AtClnMem|AtClnMem=0"
  "AtClnMemUse|AtClnMemUse=95"
  "AtClnMinIntTim|AtClnMinIntTim=5"
  "0PinPos|0PinPos=35"
)
keys_in_order=$(printf '%s\n' "${expected[@]}" | cut -d'|' -f1)

# The file as text: CP932 decoded to UTF-8, carriage returns dropped, blank lines skipped.
ini_text() { iconv -f CP932 -t UTF-8 "$ini" | tr -d '\r' | grep -v '^[[:space:]]*$'; }
ini_keys() { ini_text | grep -v '^\[' | cut -d= -f1; }
ini_line() { ini_text | grep -m1 "^$1=" || true; }

check_line() {  # key, expected line or ~regex
  local got
  got=$(ini_line "$1")
  if [ "${2:0:1}" = "~" ]; then
    grep -Eq "${2:1}" <<<"$got" || { echo "       got '$got'"; return 1; }
  else
    e2e_equal "$got" "$2"
  fi
}

e2e_check "no settings file before the first start" test ! -e "$ini"
e2e_start_meter
e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30 >/dev/null || e2e_fatal "the gauge appears"
e2e_check "the meter writes nothing while it runs" test ! -e "$ini"
e2e_check "the meter closes on its close message" e2e_close_meter "$E2E_PID"
e2e_check "the close writes tavik.ini beside the program" test -s "$ini"
[ -s "$ini" ] || e2e_fatal "tavik.ini exists"
echo "       tavik.ini:"
ini_text | sed 's/^/         /'

e2e_check "the file decodes as Shift-JIS (CP932)" iconv -f CP932 -t UTF-8 -o /dev/null "$ini"
e2e_check "the file has one section, [Setting], first" \
  e2e_equal "$(ini_text | grep '^\[' | tr '\n' ' ')" "[Setting] "
e2e_check "the first line is the section" e2e_equal "$(ini_text | head -n 1)" "[Setting]"
e2e_check "the 23 keys stand in the documented order" \
  e2e_equal "$(ini_keys | tr '\n' ' ')" "$(tr '\n' ' ' <<<"$keys_in_order")"
for row in "${expected[@]}"; do
  e2e_check "${row%%|*}: ${row#*|}" check_line "${row%%|*}" "${row#*|}"
done
fontname_bytes=$(printf 'FontName=ＭＳ ゴシック' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -s ' \n' ' ')
e2e_check "FontName is written in CP932 bytes ($fontname_bytes)" \
  grep -aq "$(printf 'FontName=ＭＳ ゴシック' | iconv -f UTF-8 -t CP932)" "$ini"
mem=$(ini_line MemClnSZ | cut -d= -f2)
e2e_check "MemClnSZ is a multiple of 8 MiB ($mem)" test "$((mem % 8))" -eq 0

# Edited by hand: another size and place; the next start takes them, its close keeps them.
LC_ALL=C sed -i -e 's/^Size=[0-9]*/Size=120/' -e 's/^Top=[-0-9. ]*/Top= 50/' \
  -e 's/^Left=[-0-9. ]*/Left= 100/' "$ini"
e2e_start_meter
w=$(e2e_wait_window "$E2E_PID" "$E2E_GAUGE_TITLE" 30) || e2e_fatal "the gauge appears again"
read -r left top width height < <(e2e_geometry "$w")
echo "       geometry after the edit ${width}x${height} at ($left, $top)"
e2e_check "the second start takes Size from the file" e2e_equal "${width}x${height}" 120x120
e2e_check "the second start takes Top and Left from the file" e2e_equal "$left,$top" 100,50
e2e_check "the meter closes again" e2e_close_meter "$E2E_PID"
e2e_check "the keys keep their order" \
  e2e_equal "$(ini_keys | tr '\n' ' ')" "$(tr '\n' ' ' <<<"$keys_in_order")"
e2e_check "Size stays as edited" check_line Size "Size=120"
e2e_check "Top is the window's position" check_line Top "~^Top= ?50$"
e2e_check "Left is the window's position" check_line Left "~^Left= ?100$"
e2e_check "FontName is still the Japanese name" check_line FontName "FontName=ＭＳ ゴシック"
e2e_finish
