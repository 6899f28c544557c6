// Every change between the four character sets, over every code each has: a caption keeps
// its text exactly, or the change is refused naming the character; a look-alike is written
// only when chosen, and then named. The expectations come from the tables themselves, read
// here without the mapping under test.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/charset_change.h"
#include "model/charset_table.h"
#include "model/menu_document.h"

using namespace Model;

namespace {

// What a code is under a set, as far as a text can tell: its kind and character.
struct TShown {
  TCodeKind Kind;
  char32_t Character;
  bool operator==(const TShown& Other) const {
    return Kind == Other.Kind && Character == Other.Character;
  }
};

TShown ShownBy(TCharset Charset, unsigned char Code) {
  const TCharsetTable& table = CharsetTable(Charset);
  return {table.Kinds[Code], table.Characters[Code]};
}

// The codes of To that show what Code shows under From: the same character, or the same
// user-defined code. A code no one knows, and a control code, are the same on no other set.
std::vector<unsigned char> SameUnder(TCharset From, unsigned char Code, TCharset To) {
  const TShown shown = ShownBy(From, Code);
  std::vector<unsigned char> same;
  if (shown.Kind != TCodeKind::Character && shown.Kind != TCodeKind::UserDefined) return same;
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    if (ShownBy(To, byte) == shown && (shown.Kind == TCodeKind::Character || byte == Code)) {
      same.push_back(byte);
    }
  }
  return same;
}

// The families of characters that stand for each other: each table's shown character with
// what it is also typed as, joined wherever two families share a character.
std::vector<std::set<char32_t>> LookAlikeFamilies() {
  std::vector<std::set<char32_t>> families;
  for (const TCharset charset : kCharsets) {
    const TCharsetTable& table = CharsetTable(charset);
    for (unsigned code = 0; code < 256; ++code) {
      if (table.AlsoTypedAs[code].empty()) continue;
      std::set<char32_t> family(table.AlsoTypedAs[code].begin(), table.AlsoTypedAs[code].end());
      family.insert(table.Characters[code]);
      families.push_back(family);
    }
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < families.size() && !joined; ++i) {
      for (size_t k = i + 1; k < families.size() && !joined; ++k) {
        for (const char32_t c : families[k]) {
          if (families[i].count(c) == 0) continue;
          families[i].insert(families[k].begin(), families[k].end());
          families.erase(families.begin() + static_cast<std::ptrdiff_t>(k));
          joined = true;
          break;
        }
      }
    }
  }
  return families;
}

bool StandFor(char32_t A, char32_t B) {
  static const std::vector<std::set<char32_t>> families = LookAlikeFamilies();
  if (A == B) return false;
  for (const std::set<char32_t>& family : families) {
    if (family.count(A) != 0 && family.count(B) != 0) return true;
  }
  return false;
}

// The characters of To that could stand for what Code shows under From.
std::vector<unsigned char> LookAlikesUnder(TCharset From, unsigned char Code, TCharset To) {
  const TShown shown = ShownBy(From, Code);
  std::vector<unsigned char> found;
  if (shown.Kind != TCodeKind::Character) return found;
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    const TShown other = ShownBy(To, byte);
    if (other.Kind == TCodeKind::Character && StandFor(shown.Character, other.Character)) {
      found.push_back(byte);
    }
  }
  return found;
}

bool Contains(const std::vector<unsigned char>& Codes, char Byte) {
  for (const unsigned char code : Codes) {
    if (code == static_cast<unsigned char>(Byte)) return true;
  }
  return false;
}

// A document under Charset with one item whose caption is Code between two letters every
// set shows alike.
struct TOneCode {
  TOneCode(TCharset Charset, unsigned char Code) {
    document.Options.Charset = Charset;
    item = document.Tree.AddChild(document.Tree.Root(),
                                  std::string("a") + static_cast<char>(Code) + "z");
  }
  unsigned char Code() const { return static_cast<unsigned char>(item->Caption().at(1)); }
  TMenuDocument document;
  TMenuTreeNode* item;
};

std::string What(TCharset From, TCharset To, unsigned Code) {
  return std::string(CharsetName(From)) + " to " + std::string(CharsetName(To)) + ", code " +
         std::to_string(Code);
}

// The refusal of a change from From to To, or "" when it goes ahead.
std::string Refusal(TMenuDocument& Document, TCharset To, TLookAlikeChoice Choice) {
  try {
    ChangeCharset(Document, To, Choice);
  } catch (const ECharsetChangeError& error) {
    return error.what();
  }
  return "";
}

// Whether Text is valid UTF-8 without control codes but line feeds: what a terminal or a
// message box shows as it is.
bool IsReadable(const std::string& Text) {
  for (const char32_t c : CodePointsOf(Text)) {
    if ((c < 0x20 && c != U'\n') || (c >= 0x7F && c < 0xA0)) return false;
  }
  return Utf8Of(CodePointsOf(Text)) == Text;
}

}  // namespace

TEST(CharsetMapping, EveryCodeOfEverySetIsKeptExactlyOrRefusedByName) {
  for (const TCharset from : kCharsets) {
    for (const TCharset to : kCharsets) {
      if (from == to) continue;
      for (unsigned code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        SCOPED_TRACE(What(from, to, code));
        const std::vector<unsigned char> same = SameUnder(from, byte, to);
        TOneCode one(from, byte);
        const std::string refusal = Refusal(one.document, to, TLookAlikeChoice::Refuse);
        if (!same.empty()) {
          // Kept: the new code shows the very same thing, and the way back gives the byte.
          ASSERT_EQ(refusal, "");
          EXPECT_EQ(one.document.Options.Charset, to);
          EXPECT_TRUE(Contains(same, static_cast<char>(one.Code())));
          EXPECT_EQ(ShownBy(to, one.Code()), ShownBy(from, byte));
          ASSERT_EQ(Refusal(one.document, from, TLookAlikeChoice::Refuse), "");
          EXPECT_EQ(one.Code(), byte);
          continue;
        }
        // Refused, naming the character as the old set shows it; nothing changed.
        const std::string name = CharacterLabel(ShownBy(from, byte).Character, from);
        EXPECT_NE(refusal.find(name), std::string::npos) << refusal;
        EXPECT_TRUE(IsReadable(refusal)) << refusal;
        EXPECT_EQ(one.document.Options.Charset, from);
        EXPECT_EQ(one.Code(), byte);
      }
    }
  }
}

TEST(CharsetMapping, ALookAlikeIsWrittenOnlyWhenChosenAndIsNamed) {
  int lookAlikes = 0;
  for (const TCharset from : kCharsets) {
    for (const TCharset to : kCharsets) {
      if (from == to) continue;
      for (unsigned code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        SCOPED_TRACE(What(from, to, code));
        TOneCode one(from, byte);
        const std::vector<unsigned char> same = SameUnder(from, byte, to);
        const TCharsetChange change = PlanCharsetChange(one.document.Tree, from, to);
        if (!same.empty()) {
          EXPECT_TRUE(change.Exact());
          continue;
        }
        const std::vector<unsigned char> standIns = LookAlikesUnder(from, byte, to);
        if (standIns.empty()) {
          // Nothing can stand for it: refused, chosen or not.
          EXPECT_EQ(change.Shortfalls.size(), 1u);
          EXPECT_TRUE(change.LookAlikes.empty());
          EXPECT_NE(Refusal(one.document, to, TLookAlikeChoice::Substitute), "");
          EXPECT_EQ(one.Code(), byte);
          continue;
        }
        ++lookAlikes;
        // Not chosen: refused, naming the look-alike it would write.
        ASSERT_TRUE(change.Shortfalls.empty());
        ASSERT_EQ(change.LookAlikes.size(), 1u);
        ASSERT_EQ(change.LookAlikes[0].LookAlikes.size(), 1u);
        const TLookAlike lookAlike = change.LookAlikes[0].LookAlikes[0];
        EXPECT_EQ(lookAlike.Character, ShownBy(from, byte).Character);
        const std::string named = LookAlikeText(lookAlike);
        EXPECT_TRUE(IsReadable(named)) << named;
        const std::string refusal = Refusal(one.document, to, TLookAlikeChoice::Refuse);
        EXPECT_NE(refusal.find(named), std::string::npos) << refusal;
        EXPECT_EQ(one.Code(), byte);
        EXPECT_EQ(one.document.Options.Charset, from);
        // Chosen: the caption holds the look-alike, one that stands for the character.
        EXPECT_EQ(Refusal(one.document, to, TLookAlikeChoice::Substitute), "");
        EXPECT_TRUE(Contains(standIns, static_cast<char>(one.Code())));
        EXPECT_EQ(ShownBy(to, one.Code()).Character, lookAlike.Written);
        EXPECT_EQ(DecodeCaptionUtf8(one.item->Caption(), to),
                  "a" + Utf8Of(std::u32string(1, lookAlike.Written)) + "z");
        // Taken back as a change, it gives the original byte.
        ApplyCharsetChange(one.document, Reversed(change), TLookAlikeChoice::Refuse);
        EXPECT_EQ(one.Code(), byte);
        EXPECT_EQ(one.document.Options.Charset, from);
      }
    }
  }
  EXPECT_GT(lookAlikes, 0);  // the tables have look-alikes: the loop above met them
}

// Two changes in a row keep a text exactly only where the one change does, and then give the
// same bytes: the way taken makes no difference.
TEST(CharsetMapping, TheWayTakenMakesNoDifference) {
  for (const TCharset from : kCharsets) {
    for (const TCharset by : kCharsets) {
      for (const TCharset to : kCharsets) {
        if (from == by || by == to || from == to) continue;
        for (unsigned code = 0; code < 256; ++code) {
          SCOPED_TRACE(What(from, to, code) + " by way of " + std::string(CharsetName(by)));
          const auto byte = static_cast<unsigned char>(code);
          TOneCode twoSteps(from, byte);
          const bool kept = Refusal(twoSteps.document, by, TLookAlikeChoice::Refuse).empty() &&
                            Refusal(twoSteps.document, to, TLookAlikeChoice::Refuse).empty();
          TOneCode oneStep(from, byte);
          const bool keptStraight = Refusal(oneStep.document, to, TLookAlikeChoice::Refuse).empty();
          if (kept) {
            EXPECT_TRUE(keptStraight);
            EXPECT_EQ(twoSteps.Code(), oneStep.Code());
          }
        }
      }
    }
  }
}

TEST(CharsetMapping, LookAlikesAreTheTablesAlternativesBothWays) {
  const struct {
    TCharset from, to;
    const char* text;
    const char* named;
  } cases[] = {
      {TCharset::Latin1, TCharset::HD44780A00, "20°C", "° → ﾟ"},
      {TCharset::HD44780A00, TCharset::Latin1, "20ﾟC", "ﾟ → °"},
      {TCharset::ST7066_0B, TCharset::HD44780A00, "Größe", "ß → β"},
      {TCharset::HD44780A00, TCharset::ST7066_0B, "ﾟ", "ﾟ → °"},
      {TCharset::Latin1, TCharset::HD44780A02, "20°C", "° → ᴼ"},
      {TCharset::HD44780A02, TCharset::ST7066_0B, "ᴼ", "ᴼ → °"},
      {TCharset::Latin1, TCharset::HD44780A00, "£", "£ → Ⱡ"},
      {TCharset::Latin1, TCharset::ST7066_0B, "a\u00A0b", "no-break space → space"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::string(CharsetName(c.from)));
    const TEncodedCaption encoded = EncodeCaptionUtf8(c.text, c.from);
    ASSERT_TRUE(encoded.Complete());
    const TReencodedCaption reencoded = ReencodeCaption(encoded.Bytes, c.from, c.to);
    EXPECT_TRUE(reencoded.Missing.empty());
    ASSERT_EQ(reencoded.LookAlikes.size(), 1u);
    EXPECT_EQ(LookAlikeText(reencoded.LookAlikes[0].Substitution), c.named);
  }
}

TEST(CharsetMapping, UserDefinedCharactersStayOnEveryRomButAreNoLatin1Text) {
  // 0x03: the firmware's own character on any ROM; in Latin-1 a control code, drawn as '?'.
  for (const TCharset rom : {TCharset::HD44780A00, TCharset::HD44780A02, TCharset::ST7066_0B}) {
    for (const TCharset other : {TCharset::HD44780A00, TCharset::HD44780A02, TCharset::ST7066_0B}) {
      EXPECT_EQ(CodeMap(rom, other)[0x03].Fate, TCodeFate::Kept);
      EXPECT_EQ(CodeMap(rom, other)[0x0B].Code, 0x0B);
    }
    TOneCode one(rom, 0x03);
    const std::string refusal = Refusal(one.document, TCharset::Latin1, TLookAlikeChoice::Refuse);
    EXPECT_NE(refusal.find("user-defined character 0x03 is not in Latin-1"), std::string::npos)
        << refusal;
    TOneCode control(TCharset::Latin1, 0x1B);
    EXPECT_NE(Refusal(control.document, rom, TLookAlikeChoice::Substitute)
                  .find("control code 0x1B is not on an " + std::string(CharsetName(rom))),
              std::string::npos);
  }
}
