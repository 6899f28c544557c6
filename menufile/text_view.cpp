/*
 * Searches text with letter case ignored and cuts pieces out around what it finds. The cutting
 * functions go through FindNoCase, which handles a single non-letter byte itself and passes the
 * rest to FindNoCaseSlow. Results are views into S, so the caller's text must outlive them. An
 * empty pattern counts as not found.
 */
#include "menufile/text_view.h"

#include <cstring>

namespace MenuFile::TextView {

namespace {

inline unsigned char Upper(char C) {
  const auto b = static_cast<unsigned char>(C);
  return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - ('a' - 'A')) : b;
}

inline bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// True when the M bytes at Text equal P with case ignored.
inline bool EqualNoCase(const char* Text, std::string_view P) {
  // Text has no bound of its own here: the caller makes sure that P.size() bytes can be read.
  for (size_t i = 0; i < P.size(); ++i) {
    if (Upper(Text[i]) != Upper(P[i])) return false;
  }
  return true;
}

// Offset of the first C in the N bytes at Text, or N.
inline size_t FindByte(const char* Text, size_t N, char C) {
  const void* hit = std::memchr(Text, C, N);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - Text) : N;
}

}  // namespace

size_t FindNoCaseSlow(std::string_view S, std::string_view P, size_t From) {
  const size_t m = P.size();
  // From is compared with the size before the subtraction, because the unsigned difference would
  // wrap otherwise.
  if (m == 0 || From > S.size() || S.size() - From < m) return npos;
  const size_t lastStart = S.size() - m;
  if (!IsLetter(P[0])) {
    // The first byte matches only itself: jump between its occurrences.
    for (size_t at = From; at <= lastStart; ++at) {
      // Only starts that leave room for all of P are scanned. With 10 bytes in S, 3 in P and at =
      // 5, lastStart is 7 and span is 3: offsets 5, 6 and 7.
      const size_t span = lastStart - at + 1;
      const size_t skip = FindByte(S.data() + at, span, P[0]);
      if (skip == span) return npos;
      at += skip;
      if (EqualNoCase(S.data() + at + 1, P.substr(1))) return at;
    }
    return npos;
  }
  for (size_t at = From; at <= lastStart; ++at) {
    if (EqualNoCase(S.data() + at, P)) return at;
  }
  return npos;
}

std::string_view BetweenNth(std::string_view S, std::string_view A, std::string_view B, int N) {
  // Occurrences of A never overlap: each search starts after the previous occurrence.
  int found = 0;
  size_t last = npos;
  for (size_t from = 0; found < N;) {
    const size_t at = FindNoCase(S, A, from);
    if (at == npos) break;
    ++found;
    last = at;
    from = at + A.size();
  }
  // An N of 0 or less also ends here, since the loop never ran.
  if (found == 0) return S;
  const size_t start = last + A.size();
  // For "a:b:c", ":" and N = 3, found stops at 2 and the result is "c".
  if (found < N) return S.substr(start);
  const size_t end = FindNoCase(S, B, start);
  if (end == npos) return {};
  return S.substr(start, end - start);
}

std::string_view BetweenFirstOrEmpty(std::string_view S, std::string_view A, std::string_view B) {
  const size_t at = FindNoCase(S, A);
  if (at == npos) return {};
  const size_t start = at + A.size();
  const size_t end = FindNoCase(S, B, start);
  return end == npos ? std::string_view() : S.substr(start, end - start);
}

std::string_view BeforeFirst(std::string_view P, std::string_view S) {
  const size_t at = FindNoCase(S, P);
  return at == npos ? S : S.substr(0, at);
}

std::string_view AfterFirst(std::string_view P, std::string_view S) {
  const size_t at = FindNoCase(S, P);
  return at == npos ? S : S.substr(at + P.size());
}

std::string_view TrimBlanks(std::string_view S) {
  const size_t first = S.find_first_not_of(' ');
  if (first == npos) return {};
  // For "  a b " the first non-blank is at 2 and the last at 4, so 3 bytes remain. Only the space
  // character is trimmed, not tabs.
  return S.substr(first, S.find_last_not_of(' ') - first + 1);
}

std::string_view TrimTrailingBlanks(std::string_view S) {
  const size_t last = S.find_last_not_of(' ');
  return last == npos ? std::string_view() : S.substr(0, last + 1);
}

}  // namespace MenuFile::TextView
