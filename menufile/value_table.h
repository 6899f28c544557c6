#pragma once
// The value table: what a header adds for the items the user sets on the device (numbers and
// choices) and for the marks and values the device keeps across power cycles. Every such item
// keeps its Menu row, a plain MENU_TEXT row for a number or a choice, so firmware that knows
// nothing of values still shows it; the table MenuValue describes each one to the engine, and
// the RAM the engine keeps the values in (MenuValueRam) is laid out here too.
//
// MenuValue, bytes:
//   head      the layout number (low byte, high byte), the bytes of the kept image
//   records   kValueRecordBytes each, in MenuID order: the MenuID, the flags, the value's offset
//             in MenuValueRam, then 16 bits each, low byte first: the minimum, the range (the
//             maximum less the minimum), the step and the default less the minimum (a number's
//             in units of its last decimal; a choice's 0, count - 1, 1 and its index), and the
//             offset in MenuValue of its text (a number's unit, a choice's first caption; each
//             text ends with a 0 byte, a choice's captions follow each other)
//   texts     the units and the choices' captions
//
// MenuValueRam, bytes: the edit in progress (the value being changed, 16 bits, and 1 while
// editing), then the kept image (the layout number, each kept item in MenuID order: a number's
// offset from its minimum in 16 bits, a choice's index or a mark in one byte, then the two
// bytes of its checksum), then the values that are not kept. The engine keeps a number as its
// offset from its minimum, so that nothing on the device needs signed arithmetic but the digits.

#include <cstdint>
#include <string>
#include <vector>

#include "menufile/table_image.h"

namespace MenuFile {

constexpr size_t kValueHeadBytes = 3;
constexpr size_t kValueRecordBytes = 13;
// The edit in progress at the start of MenuValueRam.
constexpr size_t kValueEditBytes = 3;
// The layout number and the checksum around the kept items.
constexpr size_t kImageFrameBytes = 4;
// Offsets and sizes the engine reads as single bytes.
constexpr size_t kMostValueRam = 255;

// The flags byte of a record.
constexpr unsigned kValueDecimalsMask = 7;  // a number's decimals, 0 to 4
constexpr unsigned kValueChoiceFlag = 8;    // a choice: its value is an index into its captions
constexpr unsigned kValueMarkFlag = 16;     // a kept check or radio item's mark, no value
constexpr unsigned kValueKeptFlag = 32;     // kept in the image

struct TValueRecord {
  enum TKind { Number, Choice, Mark };
  const TTableRow* Row;
  int MenuID;
  TKind Kind;
  bool Kept;
  int RamOffset;   // in MenuValueRam
  int TextOffset;  // in MenuValue; 0 for a mark
  // What the engine reads: a number's bounds as the model has them; a choice's as 0 .. count - 1.
  int32_t Minimum, Maximum, Step, Default;
  int32_t Decimals;
  std::vector<std::string> Texts;  // a number's unit, a choice's captions; none for a mark
};

class TValueTable {
 public:
  // The records of Image's value items and kept marks. A value item is one written as a
  // MENU_TEXT row whose value has no fault (Model::ValueFault); a kept radio item keeps the mark
  // of every radio item in its group.
  explicit TValueTable(const TTableImage& Image);

  bool Empty() const { return records_.empty(); }
  const std::vector<TValueRecord>& Records() const { return records_; }
  // Bytes of MenuValueRam, and of the kept image within it (0 when nothing is kept).
  int RamBytes() const { return ramBytes_; }
  int ImageBytes() const { return imageBytes_; }
  // A number of 16 bits that changes whenever the kept items change their names, kinds, sizes,
  // ranges, decimals or order: an image saved under another layout is never read as this one's.
  // Never 0 or 0xFFFF, which erased memory holds.
  unsigned LayoutNumber() const { return layout_; }
  // MenuValue's bytes as the engine reads them.
  std::string Bytes() const;
  // Why the tables cannot hold these records (a RAM or image larger than one byte offsets, a
  // table larger than a compiler takes); empty when they can.
  std::string Fault() const;

 private:
  std::vector<TValueRecord> records_;
  int ramBytes_ = 0;
  int imageBytes_ = 0;
  int textBytes_ = 0;
  unsigned layout_ = 0;
};

// What names Record's item from one version of a menu to the next: its define's MN_ name, or
// without a define its caption. Two kept items of the same kind and range that trade places
// trade their bytes in the image too: the names tell the layouts apart.
std::string KeptItemName(const TValueRecord& Record);

// The layout number of kept items described by Records (TValueTable::LayoutNumber).
unsigned KeptLayoutNumber(const std::vector<TValueRecord>& Records);

}  // namespace MenuFile
