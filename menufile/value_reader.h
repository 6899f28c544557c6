#pragma once
// Reads a value record's comment back: which item it describes and its value.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/item_value.h"

namespace MenuFile {

struct TReadValue {
  int MenuID = 0;
  Model::TItemValue Value;  // Kind None for a kept check or radio item's record
  bool Kept = false;        // the item itself is kept (not only its radio group)
};

// The record whose comment opens Line's first value marker. Failure: EMenuFileError (without
// the line, which the caller adds) or StrTools::EConvertError for a number that is none.
TReadValue ReadValueRecord(std::string_view Line);

}  // namespace MenuFile
