// The LiquidCrystal calls the example sketch makes, declared as the Arduino library has them.
#pragma once
#include <stdint.h>
class LiquidCrystal {
 public:
  LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d0, uint8_t d1, uint8_t d2, uint8_t d3);
  void begin(uint8_t cols, uint8_t rows);
  void setCursor(uint8_t col, uint8_t row);
  unsigned int print(const char* text);
};
