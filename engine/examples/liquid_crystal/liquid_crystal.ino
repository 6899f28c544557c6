// The menu on an HD44780 display of 2 rows through Arduino's LiquidCrystal library, with four
// buttons to ground on pins 6 to 9. Export the menu in the C dialect as menu.h and put it,
// qmenu.h and qmenu.c beside this sketch.
#include <LiquidCrystal.h>
#include <avr/pgmspace.h>

#define MENU_FLASH const PROGMEM  // the tables stay in flash
#define MENU_DEFINE_TABLES        // this file holds them; other files include menu.h alone
extern "C" {                      // the engine is C, and calls ExecuteMenu as C
#include "menu.h"
#include "qmenu.h"
}

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);  // RS, E, D4 to D7
const uint8_t keyPins[] = {6, 7, 8, 9};  // up, down, enter, back: QMENU_UP to QMENU_BACK

static const struct qmenu_tables tables = QMENU_HEADER_TABLES;
static struct qmenu menu;
static char line[CAPTION_LENGTH + 3];

static void showLine(unsigned char row) {
  lcd.setCursor(0, row);
  lcd.print(line);
}

// Called by the engine on Enter over a text, check or radio item, with its MN_ number.
void ExecuteMenu(unsigned char MenuID) {
  // switch (MenuID) { case MN_EXIT: ...; }
  // qmenu_is_on(&menu, MenuID) tells whether a check item is now on.
  (void)MenuID;
}

void setup() {
  for (uint8_t pin : keyPins) pinMode(pin, INPUT_PULLUP);
  lcd.begin(CAPTION_LENGTH + 2, 2);
  qmenu_reset(&menu, &tables, 2);
  qmenu_draw(&menu, line, showLine);
}

void loop() {
  for (uint8_t key = 0; key < 4; ++key) {
    if (digitalRead(keyPins[key]) == LOW) {
      qmenu_press(&menu, key);
      qmenu_draw(&menu, line, showLine);
      while (digitalRead(keyPins[key]) == LOW) delay(10);  // one press, one step
      delay(20);
    }
  }
}
