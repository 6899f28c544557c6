/*
 * Searches text for substrings with a skip table and cuts text around the matches. MakeSkipTable
 * prepares the shifts for one pattern, ScanSkip slides a window by them over 0-based offsets, and
 * PosFrom, NthPos and CountOf turn its result into 1-based positions or a count. The extraction
 * routines at the end cut around those positions. A table and the scan that uses it must get the
 * same pattern and the same IgnoreCase, since both look bytes up through Key.
 */
#include "tests/support/text_reference.h"

#include <algorithm>
#include <stdexcept>

#include "strtools/ascii_case.h"

namespace TextReference {

namespace {

std::array<unsigned char, 256> BuildUpperMap() {
  std::array<unsigned char, 256> map{};
  for (size_t b = 0; b < map.size(); ++b) {
    map[b] = static_cast<unsigned char>(StrTools::ToUpperAscii(static_cast<char>(b)));
  }
  return map;
}

// The cast to unsigned char comes first: a plain char above 0x7F may be negative and would index
// before the table.
inline unsigned char Key(char c, bool IgnoreCase) {
  const auto b = static_cast<unsigned char>(c);
  return IgnoreCase ? UpperMap[b] : b;
}

// Capped so that the cast cannot turn negative; of a longer text only the first INT32_MAX bytes
// are searched.
int Length(const std::string& s) { return static_cast<int>(std::min<size_t>(s.size(), INT32_MAX)); }

}  // namespace

const std::array<unsigned char, 256> UpperMap = BuildUpperMap();

std::string TrimSpaces(const std::string& S, int Mode) {
  if (S.empty() || Mode < 0 || Mode > 2) return S;
  const size_t last = S.size() - 1;
  size_t first = 0;
  if (Mode == 0 || Mode == 1) {
    // Never step past the last character: an all-blank text keeps its last blank here.
    while (first < last && S[first] == ' ') ++first;
  }
  // In mode 0 this pass also takes the one blank the leading pass leaves: for three blanks first
  // stops at 2, end drops from 3 to 2, and the result is empty.
  size_t end = S.size();  // one past the last kept character
  if (Mode == 0 || Mode == 2) {
    while (end > first && S[end - 1] == ' ') --end;
  }
  if (end <= first) return std::string();
  return S.substr(first, end - first);
}

std::string StrLeft(const std::string& S, int N) {
  if (N <= 0) return std::string();
  if (S.size() < static_cast<size_t>(N)) return S;
  return S.substr(0, static_cast<size_t>(N));
}

std::string StrRight(const std::string& S, int N) {
  if (N <= 0) return std::string();
  if (S.size() < static_cast<size_t>(N)) return S;
  return S.substr(S.size() - static_cast<size_t>(N));
}

std::string StrMid(const std::string& S, int Start, int Count) {
  // An empty or out-of-range span is the empty text, never a stale value.
  if (S.empty() || Start < 1 || Count < 1) return std::string();
  const size_t start = static_cast<size_t>(Start) - 1;
  if (start >= S.size()) return std::string();
  // Compares with what is left instead of adding Start and Count, so a huge Count cannot overflow.
  return S.substr(start, std::min(static_cast<size_t>(Count), S.size() - start));
}

TSkipTable MakeSkipTable(const char* P, int M, bool IgnoreCase) {
  if (M < 1) throw std::invalid_argument("BufferLen is 0");
  TSkipTable table;
  // A byte that does not occur in the pattern lets the window jump its whole length.
  table.fill(M);
  // Every byte but the last; a later byte with the same key overwrites an earlier one.
  // For M = 1 the loop runs once and the last byte's entry becomes 0: that entry is only
  // read when the byte under the window matches, and then the search returns at once.
  for (int k = 0; k <= std::max(M - 2, 0); ++k) table[Key(P[k], IgnoreCase)] = M - 1 - k;
  return table;
}

int ScanSkip(const char* Text, int Start, int L, const char* P, int M, const TSkipTable& Table,
             bool IgnoreCase) {
  if (M < 1 || L < M) return -1;
  // 64-bit, because Start + L and the shifts added to q could pass the int range near the end of a
  // very long text.
  const int64_t last = static_cast<int64_t>(Start) + L - 1;
  int64_t q = static_cast<int64_t>(Start) + M - 1;
  while (q <= last) {
    int j = M - 1;
    while (j >= 0 && Key(Text[q - (M - 1 - j)], IgnoreCase) == Key(P[j], IgnoreCase)) --j;
    if (j < 0) return static_cast<int>(q - M + 1);
    // The shift depends on the text byte under the window's last place, wherever the mismatch was.
    // The table leaves out the pattern's final byte, so for M > 1 the shift is at least 1 and the
    // loop advances.
    q += Table[Key(Text[q], IgnoreCase)];
  }
  return -1;
}

int PosFrom(const std::string& S, const std::string& P, int Start, bool IgnoreCase) {
  const int m = Length(P), n = Length(S);
  if (m == 0 || n < m) return 0;
  if (Start < 1) Start = 1;
  if (Start > n) return 0;
  const TSkipTable table = MakeSkipTable(P.data(), m, IgnoreCase);
  const int found = ScanSkip(S.data(), Start - 1, n - Start + 1, P.data(), m, table, IgnoreCase);
  return found < 0 ? 0 : found + 1;
}

int NthPos(const std::string& P, const std::string& S, int N) {
  const int m = Length(P), n = Length(S);
  if (m == 0 || n == 0) return 0;
  const TSkipTable table = MakeSkipTable(P.data(), m, true);
  int start = 0, found = 0, last = -1;
  // The body runs before N is tested, so an N below 1 acts like 1.
  do {
    const int at = ScanSkip(S.data(), start, n - start, P.data(), m, table, true);
    if (at < 0) return 0;
    last = at;
    ++found;
    start = at + m;
  } while (n - start >= m && found < N);
  return last + 1;
}

int CountOf(const std::string& P, const std::string& S, bool IgnoreCase) {
  const int m = Length(P), n = Length(S);
  if (m == 0 || n == 0) return 0;
  const TSkipTable table = MakeSkipTable(P.data(), m, IgnoreCase);
  int start = 0, count = 0;
  for (;;) {
    const int at = ScanSkip(S.data(), start, n - start, P.data(), m, table, IgnoreCase);
    if (at < 0) return count;
    ++count;
    start = at + m;
  }
}

std::string BeforeNth(const std::string& P, const std::string& S, int N) {
  const int p = NthPos(P, S, N);
  if (p < 1) return S;
  return StrLeft(S, p - 1);
}

std::string AfterNth(const std::string& P, const std::string& S, int N) {
  const int p = NthPos(P, S, N);
  if (p < 1) return S;
  // For "CPL:16" and ":" p is 4, so 6 - 4 - 1 + 1 = 2 characters remain.
  return StrRight(S, Length(S) - p - Length(P) + 1);
}

std::string BetweenNth(const std::string& S, const std::string& A, const std::string& B, int N) {
  const int found = CountOf(A, S, true);
  if (found == 0) return S;
  const int k = std::min(found, N);
  const int p = NthPos(A, S, k) + Length(A);
  // With too few A's, e lies one past the end and the rest is taken. If B never follows, e is 0,
  // the count turns negative and StrMid gives the empty text.
  const int e = found < N ? Length(S) + 1 : PosFrom(S, B, p, true);
  return StrMid(S, p, e - p);
}

}  // namespace TextReference
