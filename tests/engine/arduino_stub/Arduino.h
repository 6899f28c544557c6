// Just enough of the Arduino core's declarations to compile the LiquidCrystal example sketch.
#pragma once
#include <stdint.h>
#define INPUT_PULLUP 2
#define LOW 0
void pinMode(uint8_t pin, uint8_t mode);
int digitalRead(uint8_t pin);
void delay(unsigned long ms);
