/*
 * Works out what becomes of each code when captions move from one character set to another, and
 * re-encodes captions accordingly. The charset tables give the families of look-alikes; tables and
 * families together give one map for each pair of sets; ReencodeCaption then only looks bytes up.
 * Families and maps are built at first use and kept for the rest of the run. A re-encoded caption
 * has as many bytes as before, even where characters are lost.
 */
#include "model/charset_mapping.h"

#include <algorithm>
#include <map>
#include <optional>

#include "model/charset_table.h"

namespace Model {

namespace {

constexpr size_t kCodes = 256;
constexpr char kLostByte = '?';

// The families of look-alikes: each character of a family points at the family's least
// character. Built from every table's alternatives, so that the families do not depend on
// the set a change starts from.
class TLookAlikeFamilies {
 public:
  TLookAlikeFamilies() {
    for (const TCharset charset : kCharsets) {
      const TCharsetTable& table = CharsetTable(charset);
      for (size_t code = 0; code < kCodes; ++code) {
        // Joining is transitive: characters that two different tables tie to a common third one
        // end up in the same family.
        for (const char32_t also : table.AlsoTypedAs[code]) Join(table.Characters[code], also);
      }
    }
    // Every character points at its family's head, so that lookups take one step.
    for (auto& [character, parent] : parents_) parent = Head(character);
  }

  // The family's least character, or Character itself when it belongs to none.
  char32_t Family(char32_t Character) const {
    // A character no table lists as an alternative, or gives one to, is a family of its own and so
    // has no look-alikes.
    const auto found = parents_.find(Character);
    return found == parents_.end() ? Character : found->second;
  }

 private:
  // Follows the parents up to the character that is its own parent. The walk ends because Join
  // points the greater head at the lesser, so each step leads to a smaller value.
  char32_t Head(char32_t Character) {
    char32_t head = Character;
    for (auto found = parents_.find(head); found != parents_.end() && found->second != head;
         found = parents_.find(head)) {
      head = found->second;
    }
    return head;
  }

  void Join(char32_t A, char32_t B) {
    // emplace leaves an existing entry alone; assigning here would cut the character off from the
    // family it has already joined.
    parents_.emplace(A, A);
    parents_.emplace(B, B);
    const char32_t a = Head(A);
    const char32_t b = Head(B);
    if (a == b) return;
    // The heads are linked, not A and B themselves, so both families move as a whole. After
    // Join(5, 9), 9 points at 5; Join(9, 2) then points 5 at 2, and 9 reaches 2 through 5.
    parents_[std::max(a, b)] = std::min(a, b);
  }

  std::map<char32_t, char32_t> parents_;
};

const TLookAlikeFamilies& Families() {
  static const TLookAlikeFamilies families;
  return families;
}

// Whether Code shows, under Table, exactly Character.
bool Shows(const TCharsetTable& Table, unsigned char Code, char32_t Character) {
  return Table.Kinds[Code] == TCodeKind::Character && Table.Characters[Code] == Character;
}

TCodeMapping MapCode(unsigned char Code, const TCharsetTable& From, const TCharsetTable& To) {
  const char32_t character = From.Characters[Code];
  switch (From.Kinds[Code]) {
    case TCodeKind::UserDefined:
      // The firmware loads the same character at the same code on any ROM.
      if (To.Kinds[Code] == TCodeKind::UserDefined) return {TCodeFate::Kept, Code};
      return {};
    case TCodeKind::Unknown:
    case TCodeKind::Control:
      return {};
    case TCodeKind::Character:
      break;
  }
  const std::optional<unsigned char> typed = To.CodeOf(character);
  // CodeOf may return a code that shows another character, so only a match in Shows counts as
  // kept; otherwise the code To's own table prefers is a look-alike.
  if (typed && Shows(To, *typed, character)) return {TCodeFate::Kept, *typed};
  if (typed && To.Kinds[*typed] == TCodeKind::Character) return {TCodeFate::LookAlike, *typed};
  // The last resort finds kinships that may come from another set's table. Codes are tried
  // upwards, so the lowest of several matching codes is taken.
  for (size_t code = 0; code < kCodes; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    if (To.Kinds[byte] == TCodeKind::Character && AreLookAlikes(character, To.Characters[byte])) {
      return {TCodeFate::LookAlike, byte};
    }
  }
  return {};
}

TCodeMap BuildMap(TCharset From, TCharset To) {
  const TCharsetTable& from = CharsetTable(From);
  const TCharsetTable& to = CharsetTable(To);
  TCodeMap map;
  for (size_t code = 0; code < kCodes; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    // An unchanged set has to keep each byte, while MapCode gives unknown and control codes no
    // target, so it is not asked here.
    map[code] = From == To ? TCodeMapping{TCodeFate::Kept, byte} : MapCode(byte, from, to);
  }
  return map;
}

}  // namespace

bool AreLookAlikes(char32_t A, char32_t B) {
  return A != B && Families().Family(A) == Families().Family(B);
}

// The maps lie row by row, one row for each From. With three sets, From 1 and To 2 would be at 1 *
// 3 + 2 = 5. This needs the values of TCharset to run from 0 without gaps, for building and for
// lookup alike.
const TCodeMap& CodeMap(TCharset From, TCharset To) {
  static const std::array<TCodeMap, kCharsets.size() * kCharsets.size()> maps = [] {
    std::array<TCodeMap, kCharsets.size() * kCharsets.size()> built;
    for (const TCharset from : kCharsets) {
      for (const TCharset to : kCharsets) {
        built[static_cast<size_t>(from) * kCharsets.size() + static_cast<size_t>(to)] =
            BuildMap(from, to);
      }
    }
    return built;
  }();
  return maps[static_cast<size_t>(From) * kCharsets.size() + static_cast<size_t>(To)];
}

TReencodedCaption ReencodeCaption(std::string_view Bytes, TCharset From, TCharset To) {
  const TCodeMap& map = CodeMap(From, To);
  const TCharsetTable& from = CharsetTable(From);
  const TCharsetTable& to = CharsetTable(To);
  TReencodedCaption result;
  result.Bytes.reserve(Bytes.size());
  for (size_t i = 0; i < Bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Bytes[i]);
    const TCodeMapping mapping = map[byte];
    switch (mapping.Fate) {
      case TCodeFate::Kept:
        result.Bytes += static_cast<char>(mapping.Code);
        break;
      case TCodeFate::LookAlike:
        result.Bytes += static_cast<char>(mapping.Code);
        result.LookAlikes.push_back({i, {from.Characters[byte], to.Characters[mapping.Code]}});
        break;
      case TCodeFate::Lost:
        result.Bytes += kLostByte;
        // The loss is recorded with the character From shows, because the '?' in Bytes looks like
        // one the user typed.
        result.Missing.push_back({i, from.Characters[byte]});
        break;
    }
  }
  return result;
}

// Labels are used on both sides so that blanks stay readable, as in "no-break space → space".
std::string LookAlikeText(const TLookAlike& LookAlike) {
  return CharacterLabel(LookAlike.Character) + " → " + CharacterLabel(LookAlike.Written);
}

}  // namespace Model
