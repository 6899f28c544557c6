#pragma once
// The strict integer conversion used for every number read from a file or typed by the user.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace StrTools {

// Raised when a text is not an integer; the message is the one the user sees. A text longer
// than 64 characters is quoted by its first 64, followed by "...".
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& text);
};

// Optional leading blanks, an optional sign, then decimal digits or a hexadecimal number
// introduced by "$", "x" or "0x" (either case), within the signed 32-bit range, and nothing
// after. Anything else, the empty text included, throws EConvertError.
int32_t StrToInt(const std::string& S);

// The same conversion without the exception: false when S is not an integer.
bool TryStrToInt(const std::string& S, int32_t& Value);

}  // namespace StrTools
