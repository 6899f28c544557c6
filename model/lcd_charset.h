#pragma once
// The character set of the display the menu is shown on: which character each caption byte
// shows. Latin-1 takes the bytes as Latin-1 text; the others are the character ROMs of the
// common HD44780-class controllers.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Model {

enum class TCharset {
  Latin1,      // no ROM: each byte is the Latin-1 character of its number
  HD44780A00,  // the Japanese ROM of most cheap 16x2 and 20x4 modules
  HD44780A02,  // the European ROM
  ST7066_0B,   // laid out like code page 437
};

// Every character set, in the order a pick list shows them; the first is a new document's.
constexpr std::array<TCharset, 4> kCharsets = {TCharset::Latin1, TCharset::HD44780A00,
                                               TCharset::HD44780A02, TCharset::ST7066_0B};

// The name the user sees: "Latin-1", "HD44780-A00", "HD44780-A02", "ST7066-0B".
std::string_view CharsetName(TCharset Charset);

// The name the menu file's option line carries: "A00", "A02", "ST7066-0B" ("Latin-1" is
// never written, being the default).
std::string_view CharsetFileName(TCharset Charset);

// The name the command line takes: "latin1", "a00", "a02", "st7066-0b".
std::string_view CharsetShortName(TCharset Charset);

// The character set any of the three names gives, letters compared without regard to case;
// none for any other text.
std::optional<TCharset> CharsetFromName(std::string_view Text);

// Raised for a text that names no character set; the message is the one the user sees.
class EUnknownCharset : public std::invalid_argument {
 public:
  explicit EUnknownCharset(std::string_view Text);
};

// CharsetFromName, failing with EUnknownCharset.
TCharset ParseCharset(std::string_view Text);

}  // namespace Model
