#pragma once
// Searching and cutting single-byte text by delimiters, on views into the text: no string is
// built and no table is set up per call. The menu file reader runs them on every row of files
// of a million rows with a few short, fixed delimiters; written inline, each call is compiled
// for its delimiter. Occurrences of a delimiter never overlap, and letter case is ignored
// throughout (a to z match A to Z, and nothing else).

#include <string_view>

#include "strtools/ascii_case.h"

namespace StrTools::View {

constexpr size_t npos = std::string_view::npos;

namespace Detail {

inline bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

}  // namespace Detail

// 0-based offset of the first P in S at or after From, letter case ignored (a to z match
// A to Z), or npos. An empty P is never found.
inline size_t FindNoCase(std::string_view S, std::string_view P, size_t From = 0) {
  const size_t m = P.size();
  if (m == 0 || From > S.size() || S.size() - From < m) return npos;
  if (!Detail::IsLetter(P[0])) {
    // The first byte matches only itself: jump between its occurrences.
    for (size_t at = S.find(P[0], From); at != npos && at + m <= S.size();
         at = S.find(P[0], at + 1)) {
      if (EqualIgnoringCase(S.substr(at + 1, m - 1), P.substr(1))) return at;
    }
    return npos;
  }
  for (size_t at = From; at + m <= S.size(); ++at) {
    if (EqualIgnoringCase(S.substr(at, m), P)) return at;
  }
  return npos;
}

// True when S holds P.
inline bool Contains(std::string_view S, std::string_view P) { return FindNoCase(S, P) != npos; }

// The text between the N-th A (the last one when there are fewer, and then up to the end)
// and the next B. S itself when it holds no A; empty when B follows at once or never follows.
inline std::string_view BetweenNth(std::string_view S, std::string_view A, std::string_view B,
                                   int N) {
  if (N < 1) N = 1;  // a count below 1 asks for the first A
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
  if (found == 0) return S;
  const size_t start = last + A.size();
  if (found < N) return S.substr(start);
  const size_t end = FindNoCase(S, B, start);
  if (end == npos) return {};
  return S.substr(start, end - start);
}

// Empty when S holds no A, BetweenNth(S, A, B, 1) otherwise: the text between the first A
// and the next B, found with one search for A.
inline std::string_view BetweenFirstOrEmpty(std::string_view S, std::string_view A,
                                            std::string_view B) {
  const size_t at = FindNoCase(S, A);
  if (at == npos) return {};
  const size_t start = at + A.size();
  const size_t end = FindNoCase(S, B, start);
  return end == npos ? std::string_view() : S.substr(start, end - start);
}

// The text before or after the first P; S itself when it holds none.
inline std::string_view BeforeFirst(std::string_view P, std::string_view S) {
  const size_t at = FindNoCase(S, P);
  return at == npos ? S : S.substr(0, at);
}

inline std::string_view AfterFirst(std::string_view P, std::string_view S) {
  const size_t at = FindNoCase(S, P);
  return at == npos ? S : S.substr(at + P.size());
}

// Blanks (0x20, no other white space) removed at both ends, or at the end only. A text of
// blanks alone becomes empty either way.
inline std::string_view TrimBlanks(std::string_view S) {
  const size_t first = S.find_first_not_of(' ');
  if (first == npos) return {};
  return S.substr(first, S.find_last_not_of(' ') - first + 1);
}

inline std::string_view TrimTrailingBlanks(std::string_view S) {
  const size_t last = S.find_last_not_of(' ');
  return last == npos ? std::string_view() : S.substr(0, last + 1);
}

}  // namespace StrTools::View
