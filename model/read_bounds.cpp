/*
 * Words both refusals from the bounds' own constants, so that a changed bound changes its message
 * too.
 */
#include "model/read_bounds.h"

namespace Model {

ETooManyItems::ETooManyItems()
    : std::runtime_error("A menu may hold at most " + std::to_string(kMostReadItems) + " items.") {}

ETextTooLong::ETextTooLong(const char* Name, size_t Bytes)
    : std::runtime_error("A " + std::string(Name) + " may be at most " +
                         std::to_string(kLongestReadText) + " bytes long; this one holds " +
                         std::to_string(Bytes) + ".") {}

void CheckReadText(const char* Name, const std::string& Text) {
  // The bound itself is allowed: 65536 bytes pass, 65537 throw.
  if (Text.size() > kLongestReadText) throw ETextTooLong(Name, Text.size());
}

}  // namespace Model
