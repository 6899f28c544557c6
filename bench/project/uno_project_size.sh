#!/usr/bin/env bash
# Measures the firmware `quintrel-cli project --target arduino` writes for an Arduino Uno: the
# worked example's sketch with each input, built against Debian's arduino-core-avr as the
# Arduino IDE builds it (avr-gcc -Os, -flto, --gc-sections), beside an empty sketch (empty
# setup and loop) built the same way.
#
#   image        the whole sketch's flash (avr-size text + data)
#   over empty   the image less the empty sketch's: what the menu adds to a sketch
#   engine, driver, input, wiring, tables
#                each part's flash, from the link map of the same sketch built without -flto
#                (link-time optimisation mixes the parts, so they are counted apart in the
#                build that keeps them apart): qmenu.c; hd44780.c; keys_*.c; menu_app.c, the
#                sketch and menu_user.c less the tables; the tables (Menu and SubMenuDefine)
#   RAM          data + bss of the image, and over the empty sketch's
#
# Usage: bench/project/uno_project_size.sh [QUINTREL_CLI] [--check]
#   --check: exit 1 when engine + driver + input + wiring exceed 2,048 bytes of flash over the
#   empty sketch (the tables apart).
set -euo pipefail
cd "$(dirname "$0")/../.."
cli=build-test/cli/quintrel-cli
check=0
for arg in "$@"; do
  if [ "$arg" = --check ]; then check=1; else cli=$arg; fi
done
core=/usr/share/arduino/hardware/arduino/avr
[ -f "$core/cores/arduino/Arduino.h" ] || { echo "arduino-core-avr is not installed" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
board=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10807 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR
       "-I$core/cores/arduino" "-I$core/variants/standard")
cflags=(-c -Os -w -std=gnu11 -ffunction-sections -fdata-sections)
cppflags=(-c -Os -w -std=gnu++11 -fpermissive -fno-exceptions -ffunction-sections -fdata-sections
          -fno-threadsafe-statics)

# build_core DIR LTO_FLAGS...: the core's archive as DIR/core.a
build_core() {
  local dir=$1; shift
  mkdir -p "$dir"
  for f in "$core"/cores/arduino/*.c; do
    avr-gcc "${cflags[@]}" "$@" "${board[@]}" "$f" -o "$dir/$(basename "$f").o"
  done
  for f in "$core"/cores/arduino/*.cpp; do
    avr-g++ "${cppflags[@]}" "$@" -DDECIMAL_DIG=__DECIMAL_DIG__ "${board[@]}" "$f" \
      -o "$dir/$(basename "$f").o"
  done
  avr-gcc -c -x assembler-with-cpp "$@" "${board[@]}" "$core/cores/arduino/wiring_pulse.S" \
    -o "$dir/wiring_pulse.S.o"
  avr-gcc-ar rcs "$dir/core.a" "$dir"/*.o
}

# build_sketch SKETCH OUT CORE_DIR LTO_FLAGS...: OUT.elf (and OUT.map)
build_sketch() {
  local sketch=$1 out=$2 coredir=$3; shift 3
  local name objs=()
  name=$(basename "$sketch")
  mkdir -p "$out.o"
  { echo '#include <Arduino.h>'; echo "#line 1 \"$name.ino\""; cat "$sketch/$name.ino"; } \
    > "$out.o/$name.ino.cpp"
  avr-g++ "${cppflags[@]}" "$@" "${board[@]}" "-I$sketch" "$out.o/$name.ino.cpp" \
    -o "$out.o/$name.ino.o"
  objs+=("$out.o/$name.ino.o")
  for f in "$sketch"/*.c; do
    [ -e "$f" ] || continue
    avr-gcc "${cflags[@]}" "$@" "${board[@]}" "-I$sketch" "$f" -o "$out.o/$(basename "$f").o"
    objs+=("$out.o/$(basename "$f").o")
  done
  avr-gcc -Os "$@" -Wl,--gc-sections -mmcu=atmega328p -Wl,-Map,"$out.map" -o "$out.elf" \
    "${objs[@]}" "$coredir/core.a" -lm
}

flash() { avr-size -A "$1" | awk '$1==".text"||$1==".data"{s+=$2} END{print s}'; }
ram() { avr-size -A "$1" | awk '$1==".data"||$1==".bss"{s+=$2} END{print s}'; }

# part MAP PATTERN [SECTIONS]: bytes of the sections (default: code, constants, flash data)
# that objects matching PATTERN bring into the image
part() {
  awk -v pat="$2" -v secs="${3:-^\\.(text|progmem|rodata)}" '
    function hex(h,   i, n) {
      n = 0; h = tolower(substr(h, 3))
      for (i = 1; i <= length(h); i++) n = n * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1
      return n
    }
    /^Linker script and memory map/ { inmap = 1; next }
    !inmap { next }
    /^ \./ && NF == 1 { pending = $1; next }
    /^ \./ && NF >= 4 { name = $1; size = $3; obj = $4 }
    pending != "" && /^ +0x/ && NF >= 3 { name = pending; size = $2; obj = $3; pending = "" }
    { if (name != "" && name ~ secs && obj ~ pat) total += hex(size); name = "" }
    END { print total + 0 }' "$1"
}

build_core "$scratch/core-lto" -flto -fno-fat-lto-objects
build_core "$scratch/core"
mkdir -p "$scratch/Empty"
printf 'void setup() {}\nvoid loop() {}\n' > "$scratch/Empty/Empty.ino"
build_sketch "$scratch/Empty" "$scratch/empty-lto" "$scratch/core-lto" -flto
empty_flash=$(flash "$scratch/empty-lto.elf")
empty_ram=$(ram "$scratch/empty-lto.elf")

echo "Arduino Uno (ATmega328P), the worked example on a 16x2 HD44780, avr-gcc $(avr-gcc -dumpversion)," \
  "arduino-core-avr $(dpkg-query -W -f '${Version}' arduino-core-avr 2>/dev/null || echo '?')"
echo "empty sketch: $empty_flash bytes of flash, $empty_ram of RAM"
printf '%-14s %6s %10s %7s %7s %6s %7s %7s %12s %5s %9s\n' input image "over empty" engine driver \
  input wiring tables "menu code" RAM "RAM over"
status=0
for keys in four-buttons three-buttons encoder analog-ladder; do
  sketch=$scratch/$keys/Menu
  mkdir -p "$scratch/$keys"
  "$cli" project tests/support/fixtures/worked_example.h -o "$sketch" --target arduino \
    --keys "$keys" > /dev/null
  build_sketch "$sketch" "$scratch/$keys/lto" "$scratch/core-lto" -flto
  build_sketch "$sketch" "$scratch/$keys/plain" "$scratch/core"
  map=$scratch/$keys/plain.map
  image=$(flash "$scratch/$keys/lto.elf")
  over=$((image - empty_flash))
  engine=$(part "$map" 'qmenu\.c\.o$')
  driver=$(part "$map" 'hd44780\.c\.o$')
  input=$(part "$map" 'keys_[a-z_]*\.c\.o$')
  tables=$(part "$map" 'menu_app\.c\.o$' '^\.progmem')
  wiring=$(( $(part "$map" '(menu_app|menu_user)\.c\.o$|Menu\.ino\.o$') - tables ))
  code=$((over - tables))
  image_ram=$(ram "$scratch/$keys/lto.elf")
  printf '%-14s %6d %10d %7d %7d %6d %7d %7d %12d %5d %9d\n' "$keys" "$image" "$over" "$engine" \
    "$driver" "$input" "$wiring" "$tables" "$code" "$image_ram" $((image_ram - empty_ram))
  if [ "$check" = 1 ] && [ "$code" -gt 2048 ]; then
    echo "$keys: the menu's code adds $code bytes over an empty sketch, above 2,048" >&2
    status=1
  fi
done
echo "menu code: image over the empty sketch less the tables (engine, driver, input and wiring, as linked with -flto)"
exit $status
