/*
 * The display driver's pins on the host, for its tests: each pin write and each wait goes to
 * the test's board (hd44780_host_board.cpp), which keeps a clock and hands the HD44780 model
 * what the controller would latch.
 */
#ifndef QUINTREL_HD44780_PINS_H
#define QUINTREL_HD44780_PINS_H

#ifdef __cplusplus
extern "C" {
#endif

enum { HOST_LCD_RS, HOST_LCD_E, HOST_LCD_D4, HOST_LCD_D5, HOST_LCD_D6, HOST_LCD_D7 };
void host_lcd_set(int pin, int on);
void host_lcd_wait_ns(unsigned long ns);

#ifdef __cplusplus
}
#endif

#define HD44780_PINS_START() ((void)0)
#define HD44780_SET_RS(on) host_lcd_set(HOST_LCD_RS, (on) != 0)
#define HD44780_SET_E(on) host_lcd_set(HOST_LCD_E, (on) != 0)
#define HD44780_SET_D4(on) host_lcd_set(HOST_LCD_D4, (on) != 0)
#define HD44780_SET_D5(on) host_lcd_set(HOST_LCD_D5, (on) != 0)
#define HD44780_SET_D6(on) host_lcd_set(HOST_LCD_D6, (on) != 0)
#define HD44780_SET_D7(on) host_lcd_set(HOST_LCD_D7, (on) != 0)
#define HD44780_WAIT_US(us) host_lcd_wait_ns((us)*1000UL)
#define HD44780_WAIT_MS(ms) host_lcd_wait_ns((ms)*1000000UL)

#endif
