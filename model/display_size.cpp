/*
 * Turns a display size into text and back. The empty text and the unset size stand for each other.
 * Any other text must split at its first x into two numbers within the limits, or
 * EDisplaySizeError tells a wrong form from a wrong range.
 */
#include "model/display_size.h"

namespace Model {

namespace {

// Decimal digits only, without sign or blanks; none for anything else or a value too large.
std::optional<int32_t> Digits(std::string_view Text) {
  // Six digits, at most 999999, keep the value within int32_t; an empty side, as in "x2", is
  // refused too.
  if (Text.empty() || Text.size() > 6) return std::nullopt;
  int32_t value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string DisplaySizeName(const TDisplaySize& Size) {
  if (!Size.IsSet()) return "";
  return std::to_string(Size.Columns) + "x" + std::to_string(Size.Rows);
}

TDisplaySize ParseDisplaySize(std::string_view Text) {
  if (Text.empty()) return {};
  const size_t x = Text.find_first_of("xX");
  const std::optional<int32_t> columns =
      x == std::string_view::npos ? std::nullopt : Digits(Text.substr(0, x));
  // A second x lands in this part and fails as a non-digit, so "16x2x3" is refused.
  const std::optional<int32_t> rows =
      x == std::string_view::npos ? std::nullopt : Digits(Text.substr(x + 1));
  if (!columns || !rows) {
    throw EDisplaySizeError("'" + std::string(Text) +
                            "' is not a display size; write columns x rows, such as 16x2");
  }
  if (*columns < 1 || *columns > kMostDisplayColumns || *rows < 1 || *rows > kMostDisplayRows) {
    throw EDisplaySizeError("A display has 1 to " + std::to_string(kMostDisplayColumns) +
                            " columns and 1 to " + std::to_string(kMostDisplayRows) +
                            " rows, not " + std::string(Text) + ".");
  }
  return {*columns, *rows};
}

}  // namespace Model
