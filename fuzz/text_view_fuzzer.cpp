// Differential fuzzer for the view-based search and cutting the menu file reader takes its
// rows apart with: every result is compared with a plain byte-by-byte search written here.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "strtools/text_view.h"

namespace {

// Case folding as the search does it: only a to z become A to Z.
char Folded(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

bool MatchesAt(const std::string& S, size_t At, const std::string& P) {
  if (At + P.size() > S.size()) return false;
  for (size_t k = 0; k < P.size(); ++k) {
    if (Folded(S[At + k]) != Folded(P[k])) return false;
  }
  return true;
}

// 0-based offset of the first P at or after From, or npos; never for an empty P.
size_t FindFrom(const std::string& S, const std::string& P, size_t From) {
  if (P.empty()) return std::string::npos;
  for (size_t at = From; at + P.size() <= S.size(); ++at) {
    if (MatchesAt(S, at, P)) return at;
  }
  return std::string::npos;
}

// 0-based offsets of the leftmost non-overlapping occurrences of P, in order.
std::vector<size_t> Occurrences(const std::string& S, const std::string& P) {
  std::vector<size_t> found;
  for (size_t at = FindFrom(S, P, 0); at != std::string::npos; at = FindFrom(S, P, at + P.size())) {
    found.push_back(at);
  }
  return found;
}

// The text before or after the first P; S itself when it holds none.
std::string RefBeforeFirst(const std::string& P, const std::string& S) {
  const size_t at = FindFrom(S, P, 0);
  return at == std::string::npos ? S : S.substr(0, at);
}

std::string RefAfterFirst(const std::string& P, const std::string& S) {
  const size_t at = FindFrom(S, P, 0);
  return at == std::string::npos ? S : S.substr(at + P.size());
}

// S without the blanks at both ends, or at its end only.
std::string RefTrim(const std::string& S, bool Leading) {
  size_t first = 0, end = S.size();
  while (Leading && first < end && S[first] == ' ') ++first;
  while (end > first && S[end - 1] == ' ') --end;
  return S.substr(first, end - first);
}

// S when it holds no A; the rest of S after the last A when it holds fewer than N; otherwise
// the text from the N-th A up to the next B, empty when B follows at once or never.
std::string RefBetweenNth(const std::string& S, const std::string& A, const std::string& B, int N) {
  const std::vector<size_t> found = Occurrences(S, A);
  if (found.empty()) return S;
  const size_t wanted = static_cast<size_t>(std::max(N, 1));
  if (static_cast<int>(found.size()) < N) return S.substr(found.back() + A.size());
  const size_t from = found[wanted - 1] + A.size();
  const size_t to = FindFrom(S, B, from);
  return to == std::string::npos ? std::string() : S.substr(from, to - from);
}

// Texts over a few bytes that differ only in case (and two that the folding must leave
// alone) meet their patterns often, with overlaps; raw bytes cover everything else.
std::string Text(FuzzedDataProvider& Data, size_t MaxLength, bool SmallAlphabet) {
  std::string text = Data.ConsumeRandomLengthString(MaxLength);
  if (SmallAlphabet) {
    static const char alphabet[] = {'a', 'A', 'b', 'B', ':', ' ', '\0', '\xE9', '\xC9'};
    for (char& c : text) c = alphabet[static_cast<unsigned char>(c) % sizeof alphabet];
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size) {
  FuzzedDataProvider data(Bytes, Size);
  const bool smallAlphabet = data.ConsumeBool();
  const int n = data.ConsumeIntegralInRange<int>(-1, 12);
  const std::string p = Text(data, 12, smallAlphabet);
  const std::string b = Text(data, 6, smallAlphabet);
  const std::string s = Text(data, 4096, smallAlphabet);
  const size_t from = data.ConsumeIntegralInRange<size_t>(0, s.size() + 1);

  using FuzzCheck::Escaped;
  using FuzzCheck::ExpectEqual;
  namespace View = StrTools::View;
  const std::string args = "(P " + Escaped(p) + ", S " + Escaped(s) + ", N " + std::to_string(n);

  ExpectEqual(std::string(View::BetweenNth(s, p, b, n)), RefBetweenNth(s, p, b, n),
              "View::BetweenNth" + args + ", B " + Escaped(b) + ")");
  ExpectEqual(std::string(View::BetweenFirstOrEmpty(s, p, b)),
              Occurrences(s, p).empty() ? std::string() : RefBetweenNth(s, p, b, 1),
              "View::BetweenFirstOrEmpty" + args + ", B " + Escaped(b) + ")");
  ExpectEqual(std::string(View::BeforeFirst(p, s)), RefBeforeFirst(p, s),
              "View::BeforeFirst" + args + ")");
  ExpectEqual(std::string(View::AfterFirst(p, s)), RefAfterFirst(p, s),
              "View::AfterFirst" + args + ")");
  ExpectEqual<int>(View::Contains(s, p), FindFrom(s, p, 0) != std::string::npos,
                   "View::Contains" + args + ")");
  const size_t at = View::FindNoCase(s, p, from);
  const size_t expected = from > s.size() ? std::string::npos : FindFrom(s, p, from);
  ExpectEqual(at == View::npos ? -1 : static_cast<int>(at),
              expected == std::string::npos ? -1 : static_cast<int>(expected),
              "View::FindNoCase" + args + ", From " + std::to_string(from) + ")");
  // The one-pass searches for a few bytes, and for a range of them.
  const char c0 = p.empty() ? '\r' : p[0];
  const char c1 = b.empty() ? '\n' : b[0];
  size_t either = std::string::npos;
  size_t atMost = std::string::npos;
  for (size_t i = from; i < s.size(); ++i) {
    if (either == std::string::npos && (s[i] == c0 || s[i] == c1)) either = i;
    if (atMost == std::string::npos && static_cast<unsigned char>(s[i]) <= 13) atMost = i;
  }
  const size_t foundEither = View::FindAnyOf(s, from, c0, c1);
  ExpectEqual(foundEither == View::npos ? -1 : static_cast<int>(foundEither),
              either == std::string::npos ? -1 : static_cast<int>(either),
              "View::FindAnyOf(S " + Escaped(s) + ", From " + std::to_string(from) + ")");
  const size_t foundAtMost = View::FindByteAtMost(s, from, 13);
  ExpectEqual(foundAtMost == View::npos ? -1 : static_cast<int>(foundAtMost),
              atMost == std::string::npos ? -1 : static_cast<int>(atMost),
              "View::FindByteAtMost(S " + Escaped(s) + ", From " + std::to_string(from) + ")");
  ExpectEqual(std::string(View::TrimBlanks(s)), RefTrim(s, true),
              "View::TrimBlanks(" + Escaped(s) + ")");
  ExpectEqual(std::string(View::TrimTrailingBlanks(s)), RefTrim(s, false),
              "View::TrimTrailingBlanks(" + Escaped(s) + ")");
  return 0;
}
