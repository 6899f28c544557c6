#pragma once
// The size of the character display the menu is made for, in columns and rows. Unset, the
// simulated display is as wide as a row needs (the cursor, the caption, the mark) and its
// rows are the preview's choice.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Model {

struct TDisplaySize {
  int32_t Columns = 0;  // 0 with Rows 0: not set
  int32_t Rows = 0;

  bool IsSet() const { return Columns > 0; }
  bool operator==(const TDisplaySize& Other) const {
    return Columns == Other.Columns && Rows == Other.Rows;
  }
  bool operator!=(const TDisplaySize& Other) const { return !(*this == Other); }
};

// The largest display the editor takes: beyond the 80 characters one controller drives, but
// a row's columns still fit the kind byte's count and the preview's rows.
constexpr int32_t kMostDisplayColumns = 255;
constexpr int32_t kMostDisplayRows = 64;

// The sizes a pick list offers, most common first; others are typed.
constexpr std::array<TDisplaySize, 5> kOfferedDisplaySizes = {
    {{16, 2}, {20, 4}, {16, 4}, {40, 2}, {8, 2}}};

// The display a firmware project drives while the menu names none: the common 16x2 module.
constexpr TDisplaySize kProjectDisplaySize{16, 2};

// "20x4"; the empty text for a size that is not set.
std::string DisplaySizeName(const TDisplaySize& Size);

// Raised for a text that names no display size; the message is the one the user sees.
class EDisplaySizeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// "COLSxROWS" (x or X, no blanks) with 1 to kMostDisplayColumns columns and 1 to
// kMostDisplayRows rows; the empty text is the unset size. Failure: EDisplaySizeError.
TDisplaySize ParseDisplaySize(std::string_view Text);

}  // namespace Model
