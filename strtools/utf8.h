#pragma once
// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.

#include <cstddef>
#include <string_view>

namespace StrTools {

// The length of the well-formed UTF-8 sequence at Text[At], or 0 when there is none.
size_t Utf8SequenceLength(std::string_view Text, size_t At);

bool IsValidUtf8(std::string_view Text);

}  // namespace StrTools
