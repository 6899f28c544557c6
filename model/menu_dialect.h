#pragma once
// The C dialect a menu file is written in: which compilers take the header as it stands.

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Model {

enum class TMenuDialect {
  // The tables as "flash unsigned char" with each caption a string literal: only compilers
  // with a flash keyword, which lay such a literal out byte by byte, take it.
  Flash,
  // Standard C: the tables' qualifier is the MENU_FLASH macro and each caption byte a
  // character constant or number, so any C or C++ compiler takes the header.
  StandardC,
};

// Every dialect, in the order a pick list shows them; the first is a new document's.
constexpr std::array<TMenuDialect, 2> kDialects = {TMenuDialect::Flash, TMenuDialect::StandardC};

// The name the user sees and the file carries: "flash" or "C".
std::string_view DialectName(TMenuDialect Dialect);

// The dialect whose name is Text, letters compared without regard to case; none for any
// other text, such as a name still being typed.
std::optional<TMenuDialect> DialectFromName(std::string_view Text);

// Raised for a text that names no dialect; the message is the one the user sees.
class EUnknownDialect : public std::invalid_argument {
 public:
  explicit EUnknownDialect(std::string_view Text);
};

}  // namespace Model
