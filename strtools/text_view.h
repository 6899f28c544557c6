#pragma once
// Searching and cutting single-byte text by delimiters, on views into the text: no string is
// built and no table is set up per call. The menu file reader runs them on every row of files
// of a million rows with a few short, fixed delimiters; written inline, each call is compiled
// for its delimiter. Occurrences of a delimiter never overlap, and letter case is ignored
// throughout (a to z match A to Z, and nothing else).

#include <string_view>

#include "strtools/ascii_case.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace StrTools::View {

constexpr size_t npos = std::string_view::npos;

namespace Detail {

inline bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

#if defined(__SSE2__)
// The bytes of Chunk that equal one of Bytes.
inline __m128i Matches(__m128i Chunk, char Byte) {
  return _mm_cmpeq_epi8(Chunk, _mm_set1_epi8(Byte));
}
template <typename... TBytes>
__m128i Matches(__m128i Chunk, char Byte, TBytes... More) {
  return _mm_or_si128(Matches(Chunk, Byte), Matches(Chunk, More...));
}
#endif

}  // namespace Detail

// 0-based offset of the first byte of S at or after From that is one of Bytes, or npos. The
// bytes are looked for in one pass, written inline: the texts searched are lines and parts of
// lines, where a search that is called would spend more on starting than on looking.
template <typename... TBytes>
inline size_t FindAnyOf(std::string_view S, size_t From, TBytes... Bytes) {
  const char* const data = S.data();
  size_t at = From;
#if defined(__SSE2__)
  constexpr size_t kChunk = 16;
  for (; at + kChunk <= S.size(); at += kChunk) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const int found = _mm_movemask_epi8(Detail::Matches(chunk, Bytes...));
    if (found != 0) return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
  if (at < S.size() && S.size() >= kChunk) {
    // The rest, as the last 16 bytes of S, without the ones before At.
    const size_t last = S.size() - kChunk;
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + last));
    const unsigned found =
        static_cast<unsigned>(_mm_movemask_epi8(Detail::Matches(chunk, Bytes...))) >> (at - last);
    return found != 0 ? at + static_cast<size_t>(__builtin_ctz(found)) : npos;
  }
#endif
  for (; at < S.size(); ++at) {
    if (((data[at] == Bytes) || ...)) return at;
  }
  return npos;
}

// 0-based offset of the first byte of S at or after From whose value, unsigned, is at most
// Limit, or npos: one comparison looks for a whole range of bytes, such as the control
// characters.
inline size_t FindByteAtMost(std::string_view S, size_t From, unsigned char Limit) {
  const char* const data = S.data();
  size_t at = From;
#if defined(__SSE2__)
  constexpr size_t kChunk = 16;
  const __m128i limit = _mm_set1_epi8(static_cast<char>(Limit));
  // A byte is at most Limit when the smaller of the two is the byte itself.
  const auto atMost = [&limit](__m128i Chunk) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(Chunk, limit), Chunk)));
  };
  for (; at + kChunk <= S.size(); at += kChunk) {
    const unsigned found = atMost(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)));
    if (found != 0) return at + static_cast<size_t>(__builtin_ctz(found));
  }
  if (at < S.size() && S.size() >= kChunk) {
    const size_t last = S.size() - kChunk;
    const unsigned found =
        atMost(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + last))) >> (at - last);
    return found != 0 ? at + static_cast<size_t>(__builtin_ctz(found)) : npos;
  }
#endif
  for (; at < S.size(); ++at) {
    if (static_cast<unsigned char>(data[at]) <= Limit) return at;
  }
  return npos;
}

// 0-based offset of the first P in S at or after From, letter case ignored (a to z match
// A to Z), or npos. An empty P is never found.
inline size_t FindNoCase(std::string_view S, std::string_view P, size_t From = 0) {
  const size_t m = P.size();
  if (m == 0 || From > S.size() || S.size() - From < m) return npos;
  if (!Detail::IsLetter(P[0])) {
    // The first byte matches only itself: jump between its occurrences.
    for (size_t at = FindAnyOf(S, From, P[0]); at != npos && at + m <= S.size();
         at = FindAnyOf(S, at + 1, P[0])) {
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
inline std::string_view TrimTrailingBlanks(std::string_view S) {
  size_t end = S.size();
#if defined(__SSE2__)
  // Captions are padded with blanks to their width: the blanks are passed 16 at a time.
  constexpr size_t kChunk = 16;
  while (end >= kChunk) {
    const __m128i chunk =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(S.data() + end - kChunk));
    const unsigned blanks =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
    if (blanks != 0xFFFF) {
      // The last byte that is not a blank ends the text.
      const unsigned others = ~blanks & 0xFFFF;
      return S.substr(0, end - kChunk + 32 - static_cast<size_t>(__builtin_clz(others)));
    }
    end -= kChunk;
  }
#endif
  while (end > 0 && S[end - 1] == ' ') --end;
  return S.substr(0, end);
}

inline std::string_view TrimBlanks(std::string_view S) {
  size_t first = 0;
  while (first < S.size() && S[first] == ' ') ++first;
  return TrimTrailingBlanks(S.substr(first));
}

}  // namespace StrTools::View
