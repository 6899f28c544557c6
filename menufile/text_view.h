#pragma once
// The StrTools extraction routines the reader uses, on views into the text: the same
// results as BetweenNth, BeforeNth, AfterNth, NthPos and TrimSpaces, without building a
// string or a skip table for every call. The reader runs them on every row of files of a
// million rows; the patterns it searches for are a few bytes long.

#include <string_view>

namespace MenuFile::TextView {

constexpr size_t npos = std::string_view::npos;

// The general case of FindNoCase.
size_t FindNoCaseSlow(std::string_view S, std::string_view P, size_t From);

// 0-based offset of the first P in S at or after From, letter case ignored (a to z match
// A to Z), or npos. An empty P is never found.
inline size_t FindNoCase(std::string_view S, std::string_view P, size_t From = 0) {
  // Most searches are for one punctuation byte, which matches only itself.
  if (P.size() == 1 && !((P[0] >= 'a' && P[0] <= 'z') || (P[0] >= 'A' && P[0] <= 'Z'))) {
    return From > S.size() ? npos : S.find(P[0], From);
  }
  return FindNoCaseSlow(S, P, From);
}

// StrTools::NthPos(P, S, 1) >= 1.
inline bool Contains(std::string_view S, std::string_view P) { return FindNoCase(S, P) != npos; }

// StrTools::BetweenNth(S, A, B, N): the text between the N-th A (the last one when there
// are fewer, and then up to the end) and the next B. S itself when it holds no A; empty
// when B follows at once or never follows.
std::string_view BetweenNth(std::string_view S, std::string_view A, std::string_view B, int N);

// Empty when S holds no A, StrTools::BetweenNth(S, A, B, 1) otherwise: the text between the
// first A and the next B, found with one search for A.
std::string_view BetweenFirstOrEmpty(std::string_view S, std::string_view A, std::string_view B);

// StrTools::BeforeNth(P, S, 1) and AfterNth(P, S, 1): the text before or after the first
// P; S itself when it holds none.
std::string_view BeforeFirst(std::string_view P, std::string_view S);
std::string_view AfterFirst(std::string_view P, std::string_view S);

// StrTools::TrimSpaces(S, 0) and TrimSpaces(S, 2): blanks removed at both ends, or at the
// end only. A text of blanks alone becomes empty either way.
std::string_view TrimBlanks(std::string_view S);
std::string_view TrimTrailingBlanks(std::string_view S);

}  // namespace MenuFile::TextView
