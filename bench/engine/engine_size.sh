#!/usr/bin/env bash
# Measures what the menu engine costs a firmware: its flash, apart from the tables, and its
# RAM, on an ATmega328P (avr-gcc -Os) and a Cortex-M0 (arm-none-eabi-gcc -Os), against the
# targets of 1,024 bytes of code and 24 bytes of state at a depth of 8 levels.
#
# Flash is counted three ways, each in a firmware linked as device firmware is
# (-ffunction-sections -fdata-sections, --gc-sections, on AVR --relax):
#   - every function of the engine, whether a firmware calls it or not (avr-size of qmenu.o);
#   - the engine's functions a firmware keeps that resets, presses keys and draws the display
#     line by line (bench/engine/size_firmware.c), then the same with the settings (is_on,
#     set_on, picked): their sizes in the linked image, by avr-nm --size-sort;
#   - with -flto, as Arduino builds, the whole image less that of the same firmware without
#     the engine's calls;
#   - on AVR, the firmware's engine functions again with -mcall-prologues: each function's
#     register saves become a call into libgcc's shared __prologue_saves__ and
#     __epilogue_restores__, counted apart because the rest of a firmware built with the flag
#     shares them. The flag pays only for a firmware that uses it throughout: for the engine
#     alone the shared code costs more than it saves.
# RAM: the engine has no static data; its state is struct qmenu, which the caller owns: the
# open levels (counted apart), then one bit per row for the marks. The table description
# (struct qmenu_tables) is constant. The display buffer is the caller's.
# Usage: bench/engine/engine_size.sh [--check]   (needs gcc-avr, avr-libc, gcc-arm-none-eabi)
#   --check: exit 1 when the ATmega328P figures miss a target, so that a change to the engine
#   that grows it past them fails the tests. The figures are exact for one compiler: the
#   avr-gcc of the distribution that ./test.sh installs.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rows=7   # the worked example's MENU_COUNT: one bit each
depth=8
sections=(-ffunction-sections -fdata-sections)

measure() {
  local name=$1 cc=$2 nm=$3 size=$4 attribute=$5 link_extra=$6
  shift 6
  local flags=("$@" -Os -std=c99 -I. -DQMENU_DEPTH=$depth -DQMENU_MAX_ROWS=$rows)
  local out=$scratch/$name
  mkdir -p "$out"

  "$cc" "${flags[@]}" "${sections[@]}" -c engine/qmenu.c -o "$out/qmenu.o"
  local object_text
  object_text=$("$size" "$out/qmenu.o" | awk 'NR == 2 { print $1 }')
  local object_ram
  object_ram=$("$size" "$out/qmenu.o" | awk 'NR == 2 { print $2 + $3 }')

  # The engine's functions in a linked firmware, by name as the object has them.
  "$nm" "$out/qmenu.o" | awk '$2 ~ /^[tT]$/ { print $3 }' | sort -u >"$out/engine_symbols"
  engine_in() {
    "$nm" --size-sort -S -t d "$1" | awk 'NR == FNR { keep[$1] = 1; next } ($4 in keep) { print }' \
      "$out/engine_symbols" -
  }
  local variant
  for variant in core settings; do
    local defines=()
    [ "$variant" = settings ] && defines=(-DSETTINGS)
    "$cc" "${flags[@]}" "${sections[@]}" "-DQMENU_TABLE_ATTRIBUTE=$attribute" "${defines[@]}" \
      -Wl,--gc-sections bench/engine/size_firmware.c "$out/qmenu.o" -o "$out/$variant.elf" $link_extra
    engine_in "$out/$variant.elf" >"$out/$variant.sizes"
  done
  local core settings
  core=$(awk '{ s += $2 } END { print s + 0 }' "$out/core.sizes")
  settings=$(awk '{ s += $2 } END { print s + 0 }' "$out/settings.sizes")

  # The engine with values (QMENU_VALUES) on tables with a number, a choice and a kept mark:
  # editing, drawing and keeping them, then with the settings and qmenu_value/_set_value too.
  "$cc" "${flags[@]}" "${sections[@]}" -DQMENU_VALUES=1 -c engine/qmenu.c -o "$out/qmenu_values.o"
  "$nm" "$out/qmenu_values.o" | awk '$2 ~ /^[tT]$/ { print $3 }' | sort -u >"$out/engine_symbols"
  for variant in core settings; do
    local defines=(-DVALUES)
    [ "$variant" = settings ] && defines+=(-DSETTINGS)
    "$cc" "${flags[@]}" "${sections[@]}" -DQMENU_VALUES=1 "-DQMENU_TABLE_ATTRIBUTE=$attribute" \
      "${defines[@]}" -Wl,--gc-sections bench/engine/size_firmware.c "$out/qmenu_values.o" \
      -o "$out/values_$variant.elf" $link_extra
    engine_in "$out/values_$variant.elf" >"$out/values_$variant.sizes"
  done
  local values_core values_settings
  values_core=$(awk '{ s += $2 } END { print s + 0 }' "$out/values_core.sizes")
  values_settings=$(awk '{ s += $2 } END { print s + 0 }' "$out/values_settings.sizes")
  "$nm" "$out/qmenu.o" | awk '$2 ~ /^[tT]$/ { print $3 }' | sort -u >"$out/engine_symbols"

  # With link-time optimisation the engine melts into the firmware: the difference of images.
  local lto=(-flto "${sections[@]}" "-DQMENU_TABLE_ATTRIBUTE=$attribute" -Wl,--gc-sections)
  "$cc" "${flags[@]}" "${lto[@]}" bench/engine/size_firmware.c engine/qmenu.c -o "$out/lto.elf" \
    $link_extra
  "$cc" "${flags[@]}" "${lto[@]}" -DNO_ENGINE bench/engine/size_firmware.c -o "$out/none.elf" \
    $link_extra
  local lto_with lto_without
  lto_with=$("$size" "$out/lto.elf" | awk 'NR == 2 { print $1 + $2 }')
  lto_without=$("$size" "$out/none.elf" | awk 'NR == 2 { print $1 + $2 }')

  # Sizes of the state's parts, as this compiler lays the structures out.
  cat >"$out/layout.c" <<'C'
#include <stddef.h>
#include "engine/qmenu.h"
char state_bytes[offsetof(struct qmenu, marks)];
char marks_bytes[sizeof ((struct qmenu *)0)->marks];
char whole_bytes[sizeof(struct qmenu)];
char tables_bytes[sizeof(struct qmenu_tables)];
C
  "$cc" "${flags[@]}" -c "$out/layout.c" -o "$out/layout.o"
  layout() { "$nm" -S -t d "$out/layout.o" | awk -v n="$1" '$4 == n { print $2 + 0 }'; }

  echo "== $name"
  echo "flash, every function of the engine:                  $object_text bytes"
  echo "flash, a firmware's reset, keys and line-by-line display: $core bytes"
  echo "flash, the same with the settings (is_on, set_on, picked): $settings bytes"
  echo "flash, with -flto, image less the image without the engine: $((lto_with - lto_without)) bytes"
  echo "flash, reset, keys and display with values (QMENU_VALUES): $values_core bytes"
  echo "flash, the same with the settings and qmenu_value, qmenu_set_value: $values_settings bytes"
  if [ -n "$prologues" ]; then
    "$cc" "${flags[@]}" "${sections[@]}" -mcall-prologues -c engine/qmenu.c -o "$out/qmenu_p.o"
    "$cc" "${flags[@]}" "${sections[@]}" -mcall-prologues "-DQMENU_TABLE_ATTRIBUTE=$attribute" \
      -Wl,--gc-sections bench/engine/size_firmware.c "$out/qmenu_p.o" -o "$out/prologues.elf" $link_extra
    prologues_core=$(engine_in "$out/prologues.elf" | awk '{ s += $2 } END { print s + 0 }')
    local shared
    shared=$("$nm" --size-sort -S -t d "$out/prologues.elf" |
      awk '$4 ~ /^__(prologue_saves|epilogue_restores)__$/ { s += $2 } END { print s + 0 }')
    echo "flash, reset, keys and display with -mcall-prologues:  $prologues_core bytes (+ $shared bytes of libgcc's shared prologue and epilogue)"
  fi
  echo "RAM, the engine's static data:                        $object_ram bytes"
  echo "RAM, state at a depth of $depth levels:                    $(layout state_bytes) bytes"
  echo "RAM, marks for $rows rows (one bit each):                  $(layout marks_bytes) bytes"
  echo "RAM, struct qmenu in all (with alignment):            $(layout whole_bytes) bytes"
  echo "constant table description (struct qmenu_tables):     $(layout tables_bytes) bytes"
  echo "functions kept by the firmware with the settings ($nm --size-sort):"
  awk '{ printf "  %5d  %s\n", $2, $4 }' "$out/settings.sizes"
  if [ "$name" = "ATmega328P" ]; then
    target_flash=$core target_state=$(layout state_bytes) target_prologues=$prologues_core
    target_values=$values_core
  fi
}

target_flash=0
target_values=0
target_state=0
target_prologues=0
prologues_core=0
if command -v avr-gcc >/dev/null; then
  prologues=yes measure ATmega328P avr-gcc avr-nm avr-size PROGMEM -Wl,--relax -mmcu=atmega328p
else
  echo "avr-gcc is not installed (./test.sh installs it)" >&2
  exit 1
fi
if command -v arm-none-eabi-gcc >/dev/null; then
  prologues= measure Cortex-M0 arm-none-eabi-gcc arm-none-eabi-nm arm-none-eabi-size "" \
    "-nostdlib -Wl,--entry=main -lgcc" -mcpu=cortex-m0 -mthumb -ffreestanding
else
  echo "arm-none-eabi-gcc is not installed: no Cortex-M0 figures" >&2
fi

# A whole firmware for an ATmega328P with an HD44780 display, as the plain C example builds it
# (engine/examples/plain_c with its ATmega board) on the worked example, once with each input
# routine: the flash of each part in the linked image (the engine, the display driver, the
# input, the example's main and board code, the tables), the image against that of an empty
# program, and RAM (.data and .bss) likewise.
board_sizes() {
  local out=$scratch/board
  mkdir -p "$out"
  local example=engine/examples/plain_c board=engine/board
  local flags=(-mmcu=atmega328p -Os -std=gnu99 "${sections[@]}" -Wl,--gc-sections -Wl,--relax
    -DQMENU_DEPTH=$depth -DQMENU_MAX_ROWS=$rows "-I$out" "-I$example" -Iengine "-I$board"
    "-I$board/avr")
  cp tests/support/fixtures/worked_example_c.h "$out/menu.h"
  echo 'int main(void) { for (;;) {} }' >"$out/empty.c"
  avr-gcc "${flags[@]}" "$out/empty.c" -o "$out/empty.elf"
  image() { avr-size "$1" | awk 'NR == 2 { print $1 + $2 }'; }
  ram() { avr-size "$1" | awk 'NR == 2 { print $2 + $3 }'; }
  # The flash a part's functions and constants take in an image: its object's symbols, by name.
  part() {
    avr-nm "$2" | awk '$2 ~ /^[tTrRdD]$/ { print $3 }' | sort -u >"$out/part_symbols"
    avr-nm --size-sort -S -t d "$1" |
      awk 'NR == FNR { keep[$1] = 1; next } ($4 in keep) && $3 ~ /^[tT]$/ { s += $2 } END { print s + 0 }' \
        "$out/part_symbols" -
  }
  local empty_image empty_ram
  empty_image=$(image "$out/empty.elf")
  empty_ram=$(ram "$out/empty.elf")
  avr-gcc "${flags[@]}" -c engine/qmenu.c -o "$out/qmenu.o"
  avr-gcc "${flags[@]}" -c "$board/hd44780.c" -o "$out/hd44780.o"
  echo "== ATmega328P firmware: engine, HD44780 driver and input (the plain C example, worked example)"
  echo "empty program: $empty_image bytes of flash, $empty_ram bytes of RAM"
  printf '%-15s %6s %6s %6s %6s %6s %7s %7s %10s %5s\n' input engine driver input glue tables image "-empty" "-tables" RAM
  local input
  worst_input=0 worst_total=0
  for input in four_buttons three_buttons encoder analog_ladder; do
    avr-gcc "${flags[@]}" -c "$board/avr/keys_$input.c" -o "$out/keys.o"
    avr-gcc "${flags[@]}" "$example/menu_main.c" "$example/board_avr.c" "$out/qmenu.o" \
      "$out/hd44780.o" "$out/keys.o" -o "$out/$input.elf"
    local whole engine driver keys tables
    whole=$(image "$out/$input.elf")
    engine=$(part "$out/$input.elf" "$out/qmenu.o")
    driver=$(part "$out/$input.elf" "$out/hd44780.o")
    keys=$(part "$out/$input.elf" "$out/keys.o")
    tables=$(avr-nm -S -t d "$out/$input.elf" |
      awk '$4 == "Menu" || $4 == "SubMenuDefine" { s += $2 } END { print s + 0 }')
    local over=$((whole - empty_image))
    printf '%-15s %6d %6d %6d %6d %6d %7d %7d %10d %5d\n' "$input" "$engine" "$driver" "$keys" \
      $((over - tables - engine - driver - keys)) "$tables" "$whole" "$over" $((over - tables)) \
      $(($(ram "$out/$input.elf") - empty_ram))
    [ "$keys" -gt "$worst_input" ] && worst_input=$keys
    [ $((over - tables)) -gt "$worst_total" ] && worst_total=$((over - tables))
  done
  echo "(engine, driver, input: their functions in the image; glue: the rest over the empty program"
  echo " less the tables: main, the board code, start-up of data; -empty: the image less the empty"
  echo " program's; -tables: that less the menu's tables; RAM: .data and .bss over the empty program's)"
}
board_worst_input=0
board_worst_total=0
if command -v avr-gcc >/dev/null; then
  board_sizes
  board_worst_input=$worst_input board_worst_total=$worst_total
fi

echo "== targets on the ATmega328P"
verdict() { [ "$1" -le "$2" ] && echo "met" || echo "MISSED by $(($1 - $2)) bytes"; }
echo "code for reset, keys and display: $target_flash of 1024 bytes: $(verdict "$target_flash" 1024)"
echo "the same with values: $target_values of 1800 bytes: $(verdict "$target_values" 1800)"
echo "the same with -mcall-prologues: $target_prologues of 1024 bytes: $(verdict "$target_prologues" 1024)"
echo "state at a depth of $depth levels: $target_state of 24 bytes: $(verdict "$target_state" 24)"
echo "the largest input routine: $board_worst_input of 150 bytes: $(verdict "$board_worst_input" 150)"
echo "engine, driver, input and their wiring over an empty program: $board_worst_total of 2048 bytes: $(verdict "$board_worst_total" 2048)"
if [ "${1:-}" = --check ] && { [ "$target_flash" -gt 1024 ] || [ "$target_state" -gt 24 ] ||
  [ "$board_worst_input" -gt 150 ] || [ "$board_worst_total" -gt 2048 ]; }; then
  echo "engine_size.sh: the engine or the board code misses its size targets" >&2
  exit 1
fi
