#pragma once
// The text routines as first designed, kept for the tests as the reference that the reader's
// view-based search and cutting (strtools/text_view.h) must agree with: a skip-table
// (Horspool) substring search, the extraction routines built on it, and the trimming and
// cutting they use. Positions are 1-based and 0 means "not found"; occurrences never overlap.

#include <array>
#include <cstdint>
#include <string>

namespace TextReference {

// Blank (0x20) removal. Mode -1: none, 0: both ends, 1: leading only, 2: trailing only.
// With Mode 1 an all-blank text keeps its last blank.
std::string TrimSpaces(const std::string& S, int Mode);

// First N characters of S (all of S when it is shorter; empty for N <= 0).
std::string StrLeft(const std::string& S, int N);

// Last N characters of S (all of S when it is shorter; empty for N <= 0).
std::string StrRight(const std::string& S, int N);

// Count characters of S from position Start, cut at the end of S. Start < 1 or Count < 1
// gives the empty text, as does a Start past the end.
std::string StrMid(const std::string& S, int Start, int Count);

// UpperMap[b]: b with a to z mapped to A to Z; every other byte, 0x80 to 0xFF included,
// maps to itself, so case folding never depends on the machine's locale.
extern const std::array<unsigned char, 256> UpperMap;

using TSkipTable = std::array<int32_t, 256>;

// Skip table for the M bytes at P. Throws std::invalid_argument("BufferLen is 0") for M < 1.
TSkipTable MakeSkipTable(const char* P, int M, bool IgnoreCase);

// 0-based offset (from Text) of the first occurrence of P inside [Start, Start + L), or -1.
int ScanSkip(const char* Text, int Start, int L, const char* P, int M, const TSkipTable& Table,
             bool IgnoreCase);

// First occurrence of P in S at or after Start.
int PosFrom(const std::string& S, const std::string& P, int Start, bool IgnoreCase);

// N-th non-overlapping occurrence of P in S, letter case ignored, or 0. Callers ask only for
// occurrences that exist; with fewer than N, the result is 0 unless the text ran out right
// after the last one found, whose position is then returned.
int NthPos(const std::string& P, const std::string& S, int N);

// Number of non-overlapping occurrences of P in S.
int CountOf(const std::string& P, const std::string& S, bool IgnoreCase);

// Text before / after the N-th P; S itself when there is no occurrence.
std::string BeforeNth(const std::string& P, const std::string& S, int N);
std::string AfterNth(const std::string& P, const std::string& S, int N);

// Text between the N-th A (or the last A when there are fewer) and the next B, case ignored.
// S itself when it holds no A; the rest of S when there are fewer than N A's; the empty text
// when B follows at once or never follows.
std::string BetweenNth(const std::string& S, const std::string& A, const std::string& B, int N);

}  // namespace TextReference
