/*
 * Turns a menu tree and its options into the complete set of files for a firmware project, held in
 * memory and not written here. ProjectFiles first refuses what the target cannot support, then
 * builds the menu header from a table image, and last collects the target's main program and build
 * files, the shared engine files and the readme. The constants hold the texts that do not depend
 * on the menu, while AvrMakefile and Readme assemble two that do. Every file except menu_user.c
 * passes through Generated, which adds the checksum line.
 */
#include "project/project_files.h"

#include <string_view>

#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "menufile/value_table.h"
#include "project/checksum_line.h"
#include "project/engine_texts.h"

namespace Project {

namespace {

constexpr std::string_view kUserFile = "menu_user.c";
constexpr std::string_view kGeneratedNote =
    "Generating the project again replaces this file; your code goes in menu_user.c.";

// The wiring of the engine, the display and the keys, called from main or setup and loop.
constexpr std::string_view kAppHeader =
    R"(/* The menu's firmware: the display, the keys and the engine wired together. */
#ifndef MENU_APP_H
#define MENU_APP_H

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the display and the keys, calls menu_user_start() and shows the main menu. */
void menu_start(void);
/* Reads the keys once and hands a key pressed to the menu; call it every KEYS_POLL_MS ms. */
void menu_poll(void);
/* The key's period, for the caller's wait. */
#define MENU_POLL_MS 4

/* In menu_user.c: the firmware's own start-up. */
void menu_user_start(void);

#ifdef __cplusplus
}
#endif

#endif
)";

// The typedef gives an array the size -1 when MENU_POLL_MS and KEYS_POLL_MS differ, so a mismatch
// stops the firmware's build instead of changing the key timing. The line buffer has three bytes
// beyond the caption: a CAPTION_LENGTH of 16 makes 19, and one of 0 or less makes 3. menu_start
// runs the user's start-up before the first drawing, and menu_poll returns before drawing when no
// key came, so the display is rewritten only after a key.
constexpr std::string_view kAppSource =
    R"(/* The menu's firmware: the display, the keys and the engine wired together. */
#define MENU_DEFINE_TABLES /* the tables are defined here; other files include menu.h alone */
#include "menu.h"          /* first: it tells the engine where its tables are */
#include "qmenu.h"

#include "hd44780.h"
#include "keys.h"
#include "menu_app.h"

typedef char menu_poll_period_agrees[MENU_POLL_MS == KEYS_POLL_MS ? 1 : -1];

static const struct qmenu_tables tables = QMENU_HEADER_TABLES;
static struct qmenu menu;
static char line[(CAPTION_LENGTH > 0 ? CAPTION_LENGTH : 0) + 3];

static void show_line(unsigned char row) { hd44780_line(row, line); }

void menu_start(void) {
  hd44780_start();
  keys_start();
  menu_user_start();
  qmenu_reset(&menu, &tables, HD44780_ROWS);
  qmenu_draw(&menu, line, show_line);
}

void menu_poll(void) {
  unsigned char key = keys_poll();
  if (key == KEYS_NONE) return;
  qmenu_press(&menu, key);
  qmenu_draw(&menu, line, show_line);
}
)";

// menu_start calls menu_user_start, so the firmware links only while that function exists, even
// with an empty body.
constexpr std::string_view kUserSource = R"(/*
 * Your code: the firmware's start-up and what each menu item does. Quintrel writes this file
 * only when it is missing; generating the project again never touches it.
 */
#include "menu.h"
#include "menu_app.h"

void menu_user_start(void) {}

/* Called by the menu on Enter over a text, check or radio item: MenuID is its MN_ name. */
void ExecuteMenu(unsigned char MenuID) {
  switch (MenuID) {
    default:
      break;
  }
}
)";

// The Arduino tools compile a sketch as C++ and the .c files beside it as C, which is why
// menu_app.h declares its functions extern "C"; without that the sketch would not link.
constexpr std::string_view kInoSource =
    R"(// The menu on an Arduino with an HD44780 display. Your code goes in menu_user.c.
#include "menu_app.h"

void setup() { menu_start(); }

void loop() {
  menu_poll();
  delay(MENU_POLL_MS);
}
)";

// _delay_ms works out its loop count at compile time, so its argument has to be a constant, as the
// macro MENU_POLL_MS is.
constexpr std::string_view kAvrMain =
    R"(/* The menu on an ATmega with an HD44780 display. Your code goes in menu_user.c. */
#include "hd44780.h" /* names the clock before util/delay.h */
#include "menu_app.h"

#include <util/delay.h>

int main(void) {
  menu_start();
  for (;;) {
    menu_poll();
    _delay_ms(MENU_POLL_MS);
  }
}
)";

// The wait is given in microseconds: MENU_POLL_MS of 4 makes 4000. The time menu_poll itself takes
// comes on top of it.
constexpr std::string_view kM0Main =
    R"(/* The menu on a Cortex-M0 (the nRF51 of the micro:bit) with an HD44780 display. Your code goes in
   menu_user.c. */
#include "hd44780.h"
#include "menu_app.h"

int main(void) {
  menu_start();
  for (;;) {
    menu_poll();
    hd44780_wait_us(MENU_POLL_MS * 1000UL);
  }
}
)";

// A Cortex-M0 loads its stack pointer from the table's first word and starts at the address in the
// second. The third and fourth entries serve NMI and HardFault, and both end in an endless loop.
// The other twelve of the 16 are zero, and the table stops before the chip's peripheral
// interrupts, so code that enables one must extend it. The _data and _bss symbols come from
// nrf51.ld and must keep the same names there.
constexpr std::string_view kM0Startup =
    R"(/* The Cortex-M0's start without a C library: the vector table, .data copied from flash and .bss
   cleared (nrf51.ld places them), then main. */
extern unsigned long _stack_top, _data_load, _data_start, _data_end, _bss_start, _bss_end;
int main(void);

static void reset(void) {
  unsigned long *from = &_data_load, *to = &_data_start;
  while (to < &_data_end) *to++ = *from++;
  for (to = &_bss_start; to < &_bss_end;) *to++ = 0;
  main();
  for (;;) {
  }
}

static void fault(void) {
  for (;;) {
  }
}

__attribute__((section(".vectors"), used)) static void (*const vectors[16])(void) = {
    (void (*)(void))&_stack_top, reset, fault, fault};
)";

// The vector table stands first in .text so that it lands at address 0, where the core reads it.
// KEEP is needed because no code refers to the table and --gc-sections would drop it. _stack_top
// comes to 0x20000000 + 0x4000 = 0x20004000, the end of RAM, from which the stack grows down.
// .data runs in RAM but is stored in flash, hence the separate load address, and ALIGN(4) ends the
// sections on whole words, as the start-up code copies and clears by words.
constexpr std::string_view kM0LinkerScript =
    R"(/* The nRF51822 of the micro:bit: 256 KB of flash at 0, 16 KB of RAM. */
MEMORY {
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 256K
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 16K
}
_stack_top = ORIGIN(RAM) + LENGTH(RAM);
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) . = ALIGN(4); } > FLASH
  _data_load = LOADADDR(.data);
  .data : { _data_start = .; *(.data*) . = ALIGN(4); _data_end = .; } > RAM AT > FLASH
  .bss : { _bss_start = .; *(.bss*) *(COMMON) . = ALIGN(4); _bss_end = .; } > RAM
}
)";

// Recipe lines in this text must begin with a tab, or make rejects the file. -nostdlib leaves out
// the C library and its start-up, so startup_m0.c takes that place, and -lgcc brings back the
// compiler's helper routines, such as division, for which the Cortex-M0 has no instruction.
// SOURCES is fixed to four buttons, which holds because ProjectFiles refuses other inputs for this
// target.
constexpr std::string_view kM0Makefile =
    R"(# The menu's firmware for a Cortex-M0: the nRF51822 of the BBC micro:bit.
#   make            builds menu.elf and menu.hex
#   make flash      copies menu.hex to the micro:bit's USB drive (MICROBIT=/media/$USER/MICROBIT)
#   make size       the flash and RAM it takes
# SIMULATED_BOARD names C files of a board in an emulator, which has no display on its pins:
# they are linked in and hd44780_pins.h hands them every pin write and wait (HD44780_TRACE).
# Quintrel's tests run the project in qemu so (from a clean folder). Left empty, as for the
# micro:bit, nothing changes.
MICROBIT ?= /media/$(USER)/MICROBIT
SIMULATED_BOARD ?=
CC = arm-none-eabi-gcc
CFLAGS = -mcpu=cortex-m0 -mthumb -std=gnu99 -Os -ffreestanding -Wall -Wextra -ffunction-sections \
  -fdata-sections $(if $(SIMULATED_BOARD),-DHD44780_TRACE)
LDFLAGS = -mcpu=cortex-m0 -mthumb -nostdlib -T nrf51.ld -Wl,--gc-sections
SOURCES = startup_m0.c main.c menu_app.c menu_user.c qmenu.c hd44780.c keys_four_buttons.c \
  $(SIMULATED_BOARD)
OBJECTS = $(SOURCES:.c=.o)

all: menu.hex

%.o: %.c $(wildcard *.h)
	$(CC) $(CFLAGS) -c $< -o $@

menu.elf: $(OBJECTS) nrf51.ld
	$(CC) $(LDFLAGS) $(OBJECTS) -lgcc -o $@

menu.hex: menu.elf
	arm-none-eabi-objcopy -O ihex $< $@

flash: menu.hex
	cp $< $(MICROBIT)/

size: menu.elf
	arm-none-eabi-size $<

clean:
	rm -f $(OBJECTS) menu.elf menu.hex

.PHONY: all flash size clean
)";

// The product is worked out in SDCC's 16-bit unsigned int: 4 * 1000U is 4000, while a period above
// 65 ms would wrap past 65535.
constexpr std::string_view kMcs51Main =
    R"(/* The menu on an 8051 with an HD44780 display. Your code goes in menu_user.c. */
#include "hd44780.h"
#include "menu_app.h"

void main(void) {
  menu_start();
  for (;;) {
    menu_poll();
    hd44780_wait_us(MENU_POLL_MS * 1000U);
  }
}
)";

// MODEL goes to both the compile and the link step, which must agree on it. make compares file
// times and not flags, so a change of MODEL needs a make clean first. packihx writes to standard
// output, hence the redirection into menu.hex.
constexpr std::string_view kMcs51Makefile = R"(# The menu's firmware for an 8051 with SDCC.
#   make            builds menu.hex
#   make size       the code and RAM it takes (menu.mem)
# The large memory model keeps the variables in XRAM, which the common derivatives have on the
# chip; the small model's 128 bytes of internal RAM are too few. MODEL=--model-medium for
# 256 bytes of paged RAM.
MODEL ?= --model-large
CC = sdcc
CFLAGS = -mmcs51 $(MODEL) --std-c99
SOURCES = main.c menu_app.c menu_user.c qmenu.c hd44780.c keys_four_buttons.c
RELS = $(SOURCES:.c=.rel)

all: menu.hex

%.rel: %.c $(wildcard *.h)
	$(CC) $(CFLAGS) -c $< -o $@

menu.ihx: $(RELS)
	$(CC) -mmcs51 $(MODEL) $(RELS) -o $@

menu.hex: menu.ihx
	packihx $< > $@

size: menu.ihx
	cat menu.mem

clean:
	rm -f *.rel *.asm *.lst *.rst *.sym *.lk *.map *.mem *.ihx menu.hex

.PHONY: all size clean
)";

// The kept values' two callbacks on an ATmega: the image in EEPROM from address 0. The
// Arduino core's EEPROM library is these avr-libc calls; update writes only bytes that change.
constexpr std::string_view kKeptSource =
    R"(/* The menu's kept values and marks: the engine loads them at start-up and saves them after a
   kept change, MENU_KEPT_BYTES bytes in the ATmega's EEPROM from address 0. */
#include <avr/eeprom.h>

#include "menu.h"

void LoadMenuValues(unsigned char *Image) {
  eeprom_read_block(Image, (const void *)0, MENU_KEPT_BYTES);
}

void SaveMenuValues(const unsigned char *Image) {
  eeprom_update_block(Image, (void *)0, MENU_KEPT_BYTES);
}
)";
// Used for both the file list and the Makefile's SOURCES, so the two cannot differ on the name.
constexpr std::string_view kKeptFile = "menu_kept.c";

// Joins two fixed texts around the part of SOURCES that varies. The first text stops inside that
// line, after "hd44780.c ", so KeysFile has to be appended straight after it. An encoder with kept
// values ends the line with "hd44780.c keys_encoder.c menu_kept.c".
std::string AvrMakefile(std::string_view KeysFile, bool Kept) {
  std::string text =
      R"(# The menu's firmware for an ATmega (an Arduino Uno's ATmega328P by default).
#   make            builds menu.elf and menu.hex
#   make flash      writes menu.hex with avrdude (PORT=/dev/ttyACM0, PROGRAMMER=arduino)
#   make size       the flash and RAM it takes
MCU ?= atmega328p
F_CPU ?= 16000000UL
PORT ?= /dev/ttyACM0
PROGRAMMER ?= arduino
CC = avr-gcc
CFLAGS = -mmcu=$(MCU) -DF_CPU=$(F_CPU) -std=gnu11 -Os -Wall -Wextra -ffunction-sections -fdata-sections
LDFLAGS = -mmcu=$(MCU) -Wl,--gc-sections
SOURCES = main.c menu_app.c menu_user.c qmenu.c hd44780.c )";
  text.append(KeysFile);
  if (Kept) text.append(" ").append(kKeptFile);
  // The line break that opens this text ends the SOURCES line; without it OBJECTS would run on as
  // one more source. objcopy leaves out .eeprom because menu.hex is written to flash alone.
  text += R"(
OBJECTS = $(SOURCES:.c=.o)

all: menu.hex

%.o: %.c $(wildcard *.h)
	$(CC) $(CFLAGS) -c $< -o $@

menu.elf: $(OBJECTS)
	$(CC) $(LDFLAGS) $(OBJECTS) -o $@

menu.hex: menu.elf
	avr-objcopy -O ihex -R .eeprom $< $@

flash: menu.hex
	avrdude -p $(MCU) -c $(PROGRAMMER) -P $(PORT) -U flash:w:$<:i

size: menu.elf
	avr-size $<

clean:
	rm -f $(OBJECTS) menu.elf menu.hex

.PHONY: all flash size clean
)";
  return text;
}

// Builds the readme piece by piece, since chip, pins and build steps depend on the target. Both
// ATmega targets share the chip and pin texts and part only at the build steps. Display must be
// the size already settled by ProjectDisplay, because its numbers are printed as they are.
std::string Readme(Model::TTarget Target, const std::string& FolderName, std::string_view KeysFile,
                   const Model::TDisplaySize& Display, Model::TKeys Keys) {
  const bool m0 = Target == Model::TTarget::CortexM;
  const bool mcs51 = Target == Model::TTarget::Mcs51Sdcc;
  std::string text = "# " + FolderName + ": a menu's firmware\n\n";
  // Columns come before rows: 16 columns and 2 rows read "A 16x2 HD44780 display".
  text += "A " + std::to_string(Display.Columns) + "x" + std::to_string(Display.Rows) +
          " HD44780 display in 4-bit mode and " + std::string(Model::KeysName(Keys)) + " (" +
          std::string(KeysFile) + "), on " +
          (m0      ? "a Cortex-M0, the nRF51822 of the BBC micro:bit at 16 MHz"
           : mcs51 ? "an 8051 (SDCC)"
                   : "an ATmega328P at 16 MHz") +
          ".\n\n";
  text += R"(- `menu_user.c` is yours: the start-up and what each item does (`ExecuteMenu`).
  Generating the project again never touches it.
- Every other file is generated; its first line carries a checksum. Generating again replaces
  a file only while it is as generated, and refuses, naming it, once you have edited it.
- The display's pins are named in `hd44780_pins.h`)";
  // The text before stops in mid-sentence, so each choice begins with a space. The two spaces
  // after the line break in the ATmega text keep PD7 inside the same Markdown list item.
  text += m0      ? " (P0.0, P0.1, P0.2 to P0.4 and P0.16)"
          : mcs51 ? " (RS on P1.0, E on P1.1, D4 to D7 on P1.4 to P1.7)"
                  : " (RS on PB0, E on PB1, D4 to D7 on PD4 to\n  PD7: the LCD keypad shields)";
  text.append("; the keys' pins at the top of `").append(KeysFile).append("`.\n\n");
  // FolderName stands unquoted in these commands. That works because ProjectFiles has passed it
  // through IsSketchName for this target, which lets no space through.
  if (Target == Model::TTarget::ArduinoAvr) {
    text += "## Build and flash\n\nArduino IDE: open `" + FolderName +
            ".ino`, choose the board "
            "(Arduino Uno) and the port, Upload.\n\narduino-cli:\n\n"
            "    arduino-cli compile --fqbn arduino:avr:uno " +
            FolderName +
            "\n"
            "    arduino-cli upload -p /dev/ttyACM0 --fqbn arduino:avr:uno " +
            FolderName + "\n";
  } else if (mcs51) {
    text +=
        "## Build and flash\n\nWith SDCC:\n\n    make\n\n"
        "Write `menu.hex` with your part's programmer (for example `stcgal -p /dev/ttyUSB0 "
        "menu.hex` for an STC 8051). The Makefile's comment says how to choose the memory "
        "model.\n";
  } else if (m0) {
    text +=
        "## Build and flash\n\nWith arm-none-eabi-gcc:\n\n"
        "    make\n    make flash MICROBIT=/media/$USER/MICROBIT\n\n"
        "`make flash` copies `menu.hex` to the micro:bit's USB drive, which writes it to the "
        "chip. For another Cortex-M0, change `nrf51.ld`, the pin registers in "
        "`hd44780_pins.h` and `" +
        std::string(KeysFile) + "`, and the clock.\n";
  } else {
    text +=
        "## Build and flash\n\nWith avr-gcc, avr-libc and avrdude:\n\n"
        "    make\n    make flash PORT=/dev/ttyACM0\n\n"
        "`MCU=` and `F_CPU=` choose another ATmega and clock; `PROGRAMMER=` another "
        "programmer than an Arduino's boot loader.\n";
  }
  return text;
}

// The Arduino IDE opens a sketch only under a name of letters, digits, '_', '-' and '.', that
// begins with a letter or digit, of at most 63 characters.
bool IsSketchName(std::string_view Name) {
  // Plain ranges do not depend on the locale, and they turn down the bytes of non-ASCII letters,
  // which may be negative as char and so are not valid arguments for isalnum.
  const auto alnum = [](char C) {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
  };
  // The empty test has to come first, since front() on an empty view is undefined. "menu-2.a"
  // passes, while "_menu" fails on its first character although '_' is allowed later.
  if (Name.empty() || Name.size() > 63 || !alnum(Name.front())) return false;
  for (const char c : Name) {
    if (!alnum(c) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

// Style has to suit the file's own syntax, because the checksum line becomes its first line: a C
// comment would break a Makefile. Body is only read during the call, so a temporary such as
// Readme's result may be passed. The closing false is the flag that ProjectFiles sets to true for
// menu_user.c alone.
TProjectFile Generated(std::string Name, std::string_view Body, TCommentStyle Style) {
  return {std::move(Name), WithChecksumLine(Body, Style, kGeneratedNote), false};
}

}  // namespace

// ProjectFiles puts this result into its copy of the options, so the header, the pins file and the
// readme work from one size even when the menu sets none.
Model::TDisplaySize ProjectDisplay(const Model::TMenuOptions& Options) {
  return Options.Display.IsSet() ? Options.Display : Model::kProjectDisplaySize;
}

// All refusals thrown here come before the first file is added, so a caller gets either the whole
// set or an EProjectError. FolderName becomes the sketch's file name on Arduino and the readme's
// title on every target.
std::vector<TProjectFile> ProjectFiles(const Model::TMenuTree& Tree,
                                       const Model::TMenuOptions& Options,
                                       const std::string& FolderName) {
  const Model::TTarget target = Options.Target;
  // Without a target there is no main program, pins file or build file to choose.
  if (target == Model::TTarget::FlashKeyword) {
    throw EProjectError(
        "A firmware project is written for a target; the menu names none "
        "(choose one, such as --target arduino)");
  }
  // Only the Arduino target ties a file name to the folder: the IDE expects folder "menu" to hold
  // "menu.ino". Other targets accept any name.
  if (target == Model::TTarget::ArduinoAvr && !IsSketchName(FolderName)) {
    throw EProjectError("'" + FolderName +
                        "' is not a name the Arduino IDE opens a sketch folder under: letters, "
                        "digits, '_', '-' and '.', beginning with a letter or digit, 63 at most");
  }
  const bool m0 = target == Model::TTarget::CortexM;
  const bool mcs51 = target == Model::TTarget::Mcs51Sdcc;
  // This check also protects the choice of the keys file below. AvrKeysFileName looks at the input
  // alone, so an encoder on a Cortex-M0 would get four-button code under the name keys_encoder.c,
  // which its Makefile does not list.
  if ((m0 || mcs51) && Options.Keys != Model::TKeys::FourButtons) {
    throw EProjectError("On " + std::string(Model::TargetShortName(target)) +
                        " the input is four-buttons; the other inputs are written for the "
                        "ATmega only (--target arduino or avr)");
  }
  // From here on the copy counts, not the parameter: Options may still have an unset display. The
  // size is filled in before the table image is built, because the image takes these options.
  Model::TMenuOptions options = Model::WithTarget(Options, target);
  options.Display = ProjectDisplay(Options);

  const MenuFile::TTableImage image(Tree, options);
  const std::string header = MenuFile::BuildMenuText(image, options.Dialect);
  // Kept values need memory that outlives a power cycle: the ATmega's EEPROM.
  const bool kept = MenuFile::TValueTable(image).ImageBytes() > 0;
  // Has to wait for the table image, from which the number of kept bytes is worked out.
  // menu_kept.c, which supplies the load and save callbacks, is written with avr-libc's EEPROM
  // calls, so it cannot be compiled for the other two chips.
  if (kept && (m0 || mcs51)) {
    throw EProjectError(
        "The menu keeps values across power cycles, which the project keeps in "
        "EEPROM: only the ATmega targets have one (--target arduino or avr)");
  }
  const std::string keysFile(AvrKeysFileName(options.Keys));  // the same name on every chip
  // A 16x2 display gives "#define HD44780_COLUMNS 16" and "#define HD44780_ROWS 2", each on a line
  // of its own as the preprocessor requires.
  const std::string size = "#define HD44780_COLUMNS " + std::to_string(options.Display.Columns) +
                           "\n#define HD44780_ROWS " + std::to_string(options.Display.Rows) + "\n";
  // The size goes ahead of the board's text, so that text can use both macros. Including the
  // header twice does no harm to them, since C allows a macro to be defined again with the same
  // value.
  const std::string pins = "/* The module's size, the menu's display. */\n" + size + "\n" +
                           std::string(EngineText(m0      ? TEngineFile::M0PinsH
                                                  : mcs51 ? TEngineFile::Mcs51PinsH
                                                          : TEngineFile::AvrPinsH));
  // menu.h has to precede everything in the engine's source, the same order as in menu_app.c.
  // MENU_DEFINE_TABLES is not set here, because menu_app.c is the file that defines the tables.
  const std::string engine =
      "#include \"menu.h\" /* first: the engine's settings for the tables */\n" +
      std::string(EngineText(TEngineFile::QmenuC));

  std::vector<TProjectFile> files;
  // A sketch needs no Makefile: the Arduino tools compile each .c file in its folder, menu_kept.c
  // included.
  if (target == Model::TTarget::ArduinoAvr) {
    files.push_back(Generated(FolderName + ".ino", kInoSource, TCommentStyle::C));
  } else if (mcs51) {
    files.push_back(Generated("main.c", kMcs51Main, TCommentStyle::C));
    files.push_back(Generated("Makefile", kMcs51Makefile, TCommentStyle::Hash));
  } else if (m0) {
    files.push_back(Generated("main.c", kM0Main, TCommentStyle::C));
    files.push_back(Generated("startup_m0.c", kM0Startup, TCommentStyle::C));
    // Linker scripts accept C's block comments, so the C style serves here too.
    files.push_back(Generated("nrf51.ld", kM0LinkerScript, TCommentStyle::C));
    files.push_back(Generated("Makefile", kM0Makefile, TCommentStyle::Hash));
  } else {
    files.push_back(Generated("main.c", kAvrMain, TCommentStyle::C));
    // keysFile and kept also decide which files are added below, so the Makefile's SOURCES matches
    // the files in the project.
    files.push_back(Generated("Makefile", AvrMakefile(keysFile, kept), TCommentStyle::Hash));
  }
  files.push_back(Generated("menu.h", header, TCommentStyle::C));
  if (kept) files.push_back(Generated(std::string(kKeptFile), kKeptSource, TCommentStyle::C));
  files.push_back(Generated("menu_app.h", kAppHeader, TCommentStyle::C));
  files.push_back(Generated("menu_app.c", kAppSource, TCommentStyle::C));
  files.push_back(Generated("qmenu.h", EngineText(TEngineFile::QmenuH), TCommentStyle::C));
  files.push_back(Generated("qmenu.c", engine, TCommentStyle::C));
  files.push_back(Generated("hd44780.h", EngineText(TEngineFile::Hd44780H), TCommentStyle::C));
  files.push_back(Generated("hd44780.c", EngineText(TEngineFile::Hd44780C), TCommentStyle::C));
  files.push_back(Generated("hd44780_pins.h", pins, TCommentStyle::C));
  files.push_back(Generated("keys.h", EngineText(TEngineFile::KeysH), TCommentStyle::C));
  // The name comes from the input and the text from the chip. For the Cortex-M0 and the 8051 the
  // name is always keys_four_buttons.c, as the check above allows nothing else.
  files.push_back(Generated(keysFile,
                            m0      ? EngineText(TEngineFile::M0FourButtonsC)
                            : mcs51 ? EngineText(TEngineFile::Mcs51FourButtonsC)
                                    : AvrKeysText(options.Keys),
                            TCommentStyle::C));
  // Markdown takes HTML comments and does not show them on the rendered page, so the checksum line
  // stays out of the reader's sight.
  files.push_back(Generated("README.md",
                            Readme(target, FolderName, keysFile, options.Display, options.Keys),
                            TCommentStyle::Html));
  // Added without Generated, so it has no checksum line: the user is meant to edit it, and a
  // checksum would soon stop matching. The true sets it apart as the file to write only when it is
  // missing.
  files.push_back({std::string(kUserFile), std::string(kUserSource), true});
  return files;
}

}  // namespace Project
