// Differential fuzzer for the skip-table search and the extraction routines built on it, and
// for their view-based twins: every result is compared with a plain byte-by-byte search
// written here.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "strtools/text_search.h"
#include "strtools/text_view.h"
#include "strtools/trim_format.h"

namespace {

// Case folding as the search does it: only a to z become A to Z.
char Folded(char C, bool IgnoreCase) {
  return IgnoreCase && C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

bool MatchesAt(const std::string& S, size_t At, const std::string& P, bool IgnoreCase) {
  if (At + P.size() > S.size()) return false;
  for (size_t k = 0; k < P.size(); ++k) {
    if (Folded(S[At + k], IgnoreCase) != Folded(P[k], IgnoreCase)) return false;
  }
  return true;
}

// 0-based offset of the first P at or after From, or npos; never for an empty P.
size_t FindFrom(const std::string& S, const std::string& P, size_t From, bool IgnoreCase) {
  if (P.empty()) return std::string::npos;
  for (size_t at = From; at + P.size() <= S.size(); ++at) {
    if (MatchesAt(S, at, P, IgnoreCase)) return at;
  }
  return std::string::npos;
}

// 0-based offsets of the leftmost non-overlapping occurrences of P, in order.
std::vector<size_t> Occurrences(const std::string& S, const std::string& P, bool IgnoreCase) {
  std::vector<size_t> found;
  for (size_t at = FindFrom(S, P, 0, IgnoreCase); at != std::string::npos;
       at = FindFrom(S, P, at + P.size(), IgnoreCase)) {
    found.push_back(at);
  }
  return found;
}

int RefPosFrom(const std::string& S, const std::string& P, int Start, bool IgnoreCase) {
  const size_t at = FindFrom(S, P, static_cast<size_t>(Start - 1), IgnoreCase);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The N-th occurrence (N below 1 asks for the first). With fewer than N, the search stops
// with the last one found only when the text has no room for another after it; otherwise
// it scans once more, finds nothing and reports 0.
int RefNthPos(const std::string& P, const std::string& S, int N) {
  const std::vector<size_t> found = Occurrences(S, P, true);
  if (found.empty()) return 0;
  const size_t wanted = static_cast<size_t>(std::max(N, 1));
  if (found.size() >= wanted) return static_cast<int>(found[wanted - 1]) + 1;
  const size_t last = found.back();
  const size_t rest = S.size() - last - P.size();
  return rest < P.size() ? static_cast<int>(last) + 1 : 0;
}

std::string RefBeforeNth(const std::string& P, const std::string& S, int N) {
  const int p = RefNthPos(P, S, N);
  return p < 1 ? S : S.substr(0, static_cast<size_t>(p - 1));
}

std::string RefAfterNth(const std::string& P, const std::string& S, int N) {
  const int p = RefNthPos(P, S, N);
  return p < 1 ? S : S.substr(static_cast<size_t>(p - 1) + P.size());
}

// S when it holds no A; the rest of S after the last A when it holds fewer than N; otherwise
// the text from the N-th A up to the next B, empty when B follows at once or never.
std::string RefBetweenNth(const std::string& S, const std::string& A, const std::string& B, int N) {
  const std::vector<size_t> found = Occurrences(S, A, true);
  if (found.empty()) return S;
  const size_t wanted = static_cast<size_t>(std::max(N, 1));
  if (static_cast<int>(found.size()) < N) return S.substr(found.back() + A.size());
  const size_t from = found[wanted - 1] + A.size();
  const size_t to = FindFrom(S, B, from, true);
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
  const bool ignoreCase = data.ConsumeBool();
  const int n = data.ConsumeIntegralInRange<int>(-1, 12);
  const std::string p = Text(data, 12, smallAlphabet);
  const std::string b = Text(data, 6, smallAlphabet);
  const std::string s = Text(data, 4096, smallAlphabet);
  const int start = data.ConsumeIntegralInRange<int>(1, static_cast<int>(s.size()) + 2);

  using FuzzCheck::Escaped;
  using FuzzCheck::ExpectEqual;
  const std::string args = "(P " + Escaped(p) + ", S " + Escaped(s) + ", N " + std::to_string(n);

  ExpectEqual(StrTools::PosFrom(s, p, start, ignoreCase), RefPosFrom(s, p, start, ignoreCase),
              "PosFrom" + args + ", Start " + std::to_string(start) + ", IgnoreCase " +
                  std::to_string(ignoreCase) + ")");
  ExpectEqual(StrTools::CountOf(p, s, ignoreCase),
              static_cast<int>(Occurrences(s, p, ignoreCase).size()),
              "CountOf" + args + ", IgnoreCase " + std::to_string(ignoreCase) + ")");
  ExpectEqual(StrTools::NthPos(p, s, n), RefNthPos(p, s, n), "NthPos" + args + ")");
  ExpectEqual(StrTools::BeforeNth(p, s, n), RefBeforeNth(p, s, n), "BeforeNth" + args + ")");
  ExpectEqual(StrTools::AfterNth(p, s, n), RefAfterNth(p, s, n), "AfterNth" + args + ")");
  ExpectEqual(StrTools::BetweenNth(s, p, b, n), RefBetweenNth(s, p, b, n),
              "BetweenNth" + args + ", B " + Escaped(b) + ")");

  // The view routines promise the results of the routines above.
  namespace View = StrTools::View;
  ExpectEqual(std::string(View::BetweenNth(s, p, b, n)), RefBetweenNth(s, p, b, n),
              "View::BetweenNth" + args + ", B " + Escaped(b) + ")");
  ExpectEqual(std::string(View::BetweenFirstOrEmpty(s, p, b)),
              Occurrences(s, p, true).empty() ? std::string() : RefBetweenNth(s, p, b, 1),
              "View::BetweenFirstOrEmpty" + args + ", B " + Escaped(b) + ")");
  ExpectEqual(std::string(View::BeforeFirst(p, s)), RefBeforeNth(p, s, 1),
              "View::BeforeFirst" + args + ")");
  ExpectEqual(std::string(View::AfterFirst(p, s)), RefAfterNth(p, s, 1),
              "View::AfterFirst" + args + ")");
  ExpectEqual<int>(View::Contains(s, p), RefNthPos(p, s, 1) >= 1, "View::Contains" + args + ")");
  const size_t from = static_cast<size_t>(start - 1);
  const size_t at = View::FindNoCase(s, p, from);
  ExpectEqual(at == View::npos ? 0 : static_cast<int>(at) + 1, RefPosFrom(s, p, start, true),
              "View::FindNoCase" + args + ", From " + std::to_string(from) + ")");
  ExpectEqual(std::string(View::TrimBlanks(s)), StrTools::TrimSpaces(s, 0),
              "View::TrimBlanks(" + Escaped(s) + ")");
  ExpectEqual(std::string(View::TrimTrailingBlanks(s)), StrTools::TrimSpaces(s, 2),
              "View::TrimTrailingBlanks(" + Escaped(s) + ")");
  return 0;
}
