// The display's character tables and the conversion of captions between bytes and text.

#include <gtest/gtest.h>

#include <string>

#include "model/caption_text.h"
#include "model/charset_mapping.h"
#include "model/charset_table.h"
#include "model/lcd_charset.h"

using namespace Model;

namespace {

std::string Bytes(std::initializer_list<unsigned> Codes) {
  std::string bytes;
  for (const unsigned code : Codes) bytes += static_cast<char>(code);
  return bytes;
}

std::string EveryByte() {
  std::string bytes;
  for (unsigned code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes;
}

}  // namespace

TEST(LcdCharset, NamesReadBackInAnyOfTheirFormsAndLetterCases) {
  const struct {
    const char* text;
    std::optional<TCharset> charset;
  } cases[] = {
      {"Latin-1", TCharset::Latin1},
      {"latin1", TCharset::Latin1},
      {"LATIN1", TCharset::Latin1},
      {"A00", TCharset::HD44780A00},
      {"a00", TCharset::HD44780A00},
      {"hd44780-a00", TCharset::HD44780A00},
      {"A02", TCharset::HD44780A02},
      {"HD44780-A02", TCharset::HD44780A02},
      {"st7066-0b", TCharset::ST7066_0B},
      {"ST7066-0B", TCharset::ST7066_0B},
      {"", std::nullopt},
      {"A01", std::nullopt},
      {" A00", std::nullopt},
      {"0B", std::nullopt},
      {"latin", std::nullopt},
      {"HD44780", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CharsetFromName(c.text), c.charset) << c.text;
  for (const TCharset charset : kCharsets) {
    EXPECT_EQ(CharsetFromName(CharsetName(charset)), charset);
    EXPECT_EQ(CharsetFromName(CharsetFileName(charset)), charset);
    EXPECT_EQ(CharsetFromName(CharsetShortName(charset)), charset);
  }
  try {
    ParseCharset("cp437");
    ADD_FAILURE() << "no error";
  } catch (const EUnknownCharset& error) {
    EXPECT_EQ(std::string(error.what()),
              "'cp437' is not a character set; the character sets are Latin-1, HD44780-A00, "
              "HD44780-A02 or ST7066-0B");
  }
}

// The facts that firmware developers meet on each ROM.
TEST(CharsetTable, HoldsTheKnownCodesOfEachRom) {
  const struct {
    TCharset charset;
    const char* text;  // UTF-8
    unsigned code;
  } cases[] = {
      {TCharset::HD44780A00, "¥", 0x5C}, {TCharset::HD44780A00, "→", 0x7E},
      {TCharset::HD44780A00, "←", 0x7F}, {TCharset::HD44780A00, "ä", 0xE1},
      {TCharset::HD44780A00, "ö", 0xEF}, {TCharset::HD44780A00, "ü", 0xF5},
      {TCharset::HD44780A00, "ñ", 0xEE}, {TCharset::HD44780A00, "°", 0xDF},
      {TCharset::HD44780A00, "£", 0xED}, {TCharset::HD44780A02, "õ", 0xF5},
      {TCharset::HD44780A02, "ü", 0xFC}, {TCharset::HD44780A02, "ë", 0xEB},
      {TCharset::HD44780A02, "°", 0xB0}, {TCharset::HD44780A02, "Б", 0x80},
      {TCharset::ST7066_0B, "ü", 0x81},  {TCharset::ST7066_0B, "é", 0x82},
      {TCharset::ST7066_0B, "ä", 0x84},  {TCharset::ST7066_0B, "Ä", 0x8E},
      {TCharset::ST7066_0B, "ö", 0x94},  {TCharset::ST7066_0B, "°", 0xB2},
      {TCharset::ST7066_0B, "ß", 0xE0},  {TCharset::Latin1, "ü", 0xFC},
      {TCharset::Latin1, "\\", 0x5C},
  };
  for (const auto& c : cases) {
    const TEncodedCaption encoded = EncodeCaptionUtf8(c.text, c.charset);
    EXPECT_TRUE(encoded.Complete()) << c.text << " on " << CharsetName(c.charset);
    EXPECT_EQ(encoded.Bytes, Bytes({c.code})) << c.text << " on " << CharsetName(c.charset);
  }
  // What the display shows for a code is the character the table gives, even where another
  // character is typed for it.
  EXPECT_EQ(DecodeCaptionUtf8(Bytes({0x5C, 0x7E, 0x7F, 0xF5, 0xDF}), TCharset::HD44780A00),
            "¥→←üﾟ");
  EXPECT_EQ(DecodeCaptionUtf8(Bytes({0xF5, 0xFC, 0xB0}), TCharset::HD44780A02), "õüᴼ");
  EXPECT_EQ(DecodeCaptionUtf8(Bytes({0x81, 0x8E, 0xB2}), TCharset::ST7066_0B), "üÄ°");
}

TEST(CharsetTable, A00LacksTheAccentedCapitalsTheBackslashTheTildeAndSharpS) {
  for (const char* text : {"Ä", "Ö", "Ü", "\\", "~", "ß"}) {
    const TEncodedCaption encoded = EncodeCaptionUtf8(text, TCharset::HD44780A00);
    ASSERT_EQ(encoded.Missing.size(), 1u) << text;
    EXPECT_EQ(encoded.Missing[0].Position, 0u);
    EXPECT_EQ(Utf8Of(std::u32string(1, encoded.Missing[0].Character)), text);
  }
  EXPECT_EQ(MissingCharacterReason(U'Ä', TCharset::HD44780A00),
            "Ä is not on an HD44780-A00 display");
  EXPECT_EQ(MissingCharacterReason(U'€', TCharset::Latin1), "€ is not in Latin-1");
}

// Every code decodes to a character of its own, which writes the same code again.
TEST(CharsetTable, EveryCodeOfEveryCharsetComesBackFromItsText) {
  for (const TCharset charset : kCharsets) {
    const std::u32string text = DecodeCaption(EveryByte(), charset);
    ASSERT_EQ(text.size(), 256u);
    const TEncodedCaption again = EncodeCaption(text, charset);
    EXPECT_TRUE(again.Complete()) << CharsetName(charset);
    EXPECT_EQ(again.Bytes, EveryByte()) << CharsetName(charset);
    // Through UTF-8 as well, which is how the window and the command line hand text over.
    EXPECT_EQ(EncodeCaptionUtf8(DecodeCaptionUtf8(EveryByte(), charset), charset).Bytes,
              EveryByte())
        << CharsetName(charset);
    EXPECT_EQ(ReencodeCaption(EveryByte(), charset, charset).Bytes, EveryByte());
  }
}

// Each character a code is typed as writes that code, and the code shows its own character.
TEST(CharsetTable, EveryAlternativeWritesItsCode) {
  for (const TCharset charset : kCharsets) {
    const TCharsetTable& table = CharsetTable(charset);
    for (unsigned code = 0; code < 256; ++code) {
      EXPECT_EQ(table.CodeOf(table.Characters[code]), code) << CharsetName(charset) << code;
      for (const char32_t also : table.AlsoTypedAs[code]) {
        EXPECT_EQ(table.CodeOf(also), code) << CharsetName(charset) << code;
      }
    }
  }
}

TEST(CharsetTable, SaysWhichCodesShowNoKnownCharacter) {
  // A00: nothing at 10-1F and 80-9F, and a few codes the tables leave blank.
  for (const unsigned code : {0x10u, 0x1Fu, 0x80u, 0x9Fu, 0xE7u, 0xFEu}) {
    EXPECT_TRUE(IsUnknownCode(static_cast<unsigned char>(code), TCharset::HD44780A00)) << code;
  }
  EXPECT_TRUE(IsUnknownCode(0xB4, TCharset::HD44780A02));
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    EXPECT_FALSE(IsUnknownCode(byte, TCharset::ST7066_0B)) << code;
    // Latin-1's bytes are written as typed: none is a problem, control codes included.
    EXPECT_FALSE(IsUnknownCode(byte, TCharset::Latin1)) << code;
  }
  // The user-defined characters, at 00-07 and again at 08-0F, are the firmware's to load.
  for (const TCharset charset : {TCharset::HD44780A00, TCharset::HD44780A02, TCharset::ST7066_0B}) {
    for (unsigned code = 0; code < 0x10; ++code) {
      const auto byte = static_cast<unsigned char>(code);
      EXPECT_FALSE(IsUnknownCode(byte, charset)) << code;
      EXPECT_FALSE(ShowsKnownCharacter(byte, charset)) << code;
      EXPECT_EQ(CharsetTable(charset).Kinds[code], TCodeKind::UserDefined);
    }
  }
  EXPECT_TRUE(ShowsKnownCharacter(0x5C, TCharset::HD44780A00));
  EXPECT_FALSE(ShowsKnownCharacter(0x1B, TCharset::Latin1));
  EXPECT_TRUE(ShowsKnownCharacter(0x1B, TCharset::HD44780A02));  // ←
}

// The captions of the menu that firmware developers keep writing by hand.
TEST(CaptionText, MenuSizeAndTemperatureOnEachRom) {
  const struct {
    TCharset charset;
    std::string menu, size, temperature;
    const char* missing;  // what the ROM lacks of the three, "" for nothing
  } cases[] = {
      {TCharset::HD44780A00, "Men" + Bytes({0xF5}), "Gr" + Bytes({0xEF}) + "?e",
       "20" + Bytes({0xDF}) + "C", "ß is not on an HD44780-A00 display"},
      {TCharset::HD44780A02, "Men" + Bytes({0xFC}), "Gr" + Bytes({0xF6, 0xDF}) + "e",
       "20" + Bytes({0xB0}) + "C", ""},
      {TCharset::ST7066_0B, "Men" + Bytes({0x81}), "Gr" + Bytes({0x94, 0xE0}) + "e",
       "20" + Bytes({0xB2}) + "C", ""},
      {TCharset::Latin1, "Men" + Bytes({0xFC}), "Gr" + Bytes({0xF6, 0xDF}) + "e",
       "20" + Bytes({0xB0}) + "C", ""},
  };
  for (const auto& c : cases) {
    const TEncodedCaption menu = EncodeCaptionUtf8("Menü", c.charset);
    const TEncodedCaption size = EncodeCaptionUtf8("Größe", c.charset);
    const TEncodedCaption temperature = EncodeCaptionUtf8("20°C", c.charset);
    EXPECT_EQ(menu.Bytes, c.menu) << CharsetName(c.charset);
    EXPECT_EQ(size.Bytes, c.size) << CharsetName(c.charset);
    EXPECT_EQ(temperature.Bytes, c.temperature) << CharsetName(c.charset);
    EXPECT_TRUE(menu.Complete() && temperature.Complete()) << CharsetName(c.charset);
    EXPECT_EQ(MissingCharactersReason(size.Missing, c.charset), c.missing);
    if (size.Complete()) {
      // The bytes read back as the text they were written from.
      EXPECT_EQ(DecodeCaptionUtf8(size.Bytes, c.charset), "Größe");
      EXPECT_EQ(DecodeCaptionUtf8(menu.Bytes, c.charset), "Menü");
    }
  }
}

TEST(CaptionText, ReencodingKeepsTheTextAndOffersTheDegreeSignOnlyAsALookAlike) {
  const std::string a00 = EncodeCaptionUtf8("20°C Menü", TCharset::HD44780A00).Bytes;
  // A00 shows ﾟ at 0xDF, which ST7066-0B lacks; the degree sign that ﾟ stands for is there,
  // but writing it changes the text: a look-alike, not the same character.
  const TReencodedCaption st = ReencodeCaption(a00, TCharset::HD44780A00, TCharset::ST7066_0B);
  EXPECT_TRUE(st.Missing.empty());
  ASSERT_EQ(st.LookAlikes.size(), 1u);
  EXPECT_EQ(st.LookAlikes[0].Position, 2u);
  EXPECT_EQ(LookAlikeText(st.LookAlikes[0].Substitution), "ﾟ → °");
  EXPECT_FALSE(st.Exact());
  EXPECT_EQ(DecodeCaptionUtf8(st.Bytes, TCharset::ST7066_0B), "20°C Menü");
  EXPECT_EQ(ReencodeCaption(st.Bytes, TCharset::ST7066_0B, TCharset::HD44780A00).Bytes, a00);

  const std::string a02 = EncodeCaptionUtf8("Größe Ü\\", TCharset::HD44780A02).Bytes;
  const TReencodedCaption lost = ReencodeCaption(a02, TCharset::HD44780A02, TCharset::HD44780A00);
  ASSERT_EQ(lost.Missing.size(), 2u);
  EXPECT_EQ(lost.Missing[0].Position, 6u);
  EXPECT_EQ(MissingCharactersReason(lost.Missing, TCharset::HD44780A00),
            "Ü and \\ are not on an HD44780-A00 display");
  // A00 has β, which ST7066-0B's ß is typed as: on any way to A00, ß is offered as β.
  ASSERT_EQ(lost.LookAlikes.size(), 1u);
  EXPECT_EQ(LookAlikeText(lost.LookAlikes[0].Substitution), "ß → β");
  EXPECT_EQ(lost.Bytes.size(), a02.size());
}

TEST(CaptionText, NamesCharactersThatHaveNoGlyphOfTheirOwn) {
  EXPECT_EQ(CharacterLabel(0x1B), "control code 0x1B");
  EXPECT_EQ(CharacterLabel(kUnknownCodeBase + 0xE7), "code 0xE7 (no known character)");
  EXPECT_EQ(CharacterLabel(U'Ω'), "Ω");
  // Blanks, which a message could not show, by name or number.
  EXPECT_EQ(CharacterLabel(U' '), "space");
  EXPECT_EQ(CharacterLabel(0x00A0), "no-break space");
  EXPECT_EQ(CharacterLabel(0x3000), "ideographic space");
  EXPECT_EQ(CharacterLabel(0x200B), "U+200B");
  // A ROM's low codes are the firmware's own characters; Latin-1's are control codes.
  EXPECT_EQ(CharacterLabel(0x03, TCharset::HD44780A00), "user-defined character 0x03");
  EXPECT_EQ(CharacterLabel(0x0B, TCharset::ST7066_0B), "user-defined character 0x0B");
  EXPECT_EQ(CharacterLabel(0x03, TCharset::Latin1), "control code 0x03");
  EXPECT_EQ(CharacterLabel(U'ß', TCharset::ST7066_0B), "ß");
  // An unknown A00 code has no place on A02, whose 0xE7 is ç.
  const TReencodedCaption encoded =
      ReencodeCaption(Bytes({0xE7}), TCharset::HD44780A00, TCharset::HD44780A02);
  EXPECT_EQ(MissingCharactersReason(encoded.Missing, TCharset::HD44780A02),
            "code 0xE7 (no known character) is not on an HD44780-A02 display");
}

TEST(CaptionText, Utf8IsReadStrictly) {
  EXPECT_EQ(CodePointsOf("a\xC3\xBC\xE2\x86\x92\xF0\x9F\x94\x94"), U"aü→🔔");
  // Overlong forms, surrogates, stray continuation bytes and cut sequences are U+FFFD each.
  EXPECT_EQ(CodePointsOf("\xC0\xAF"), U"\uFFFD\uFFFD");
  EXPECT_EQ(CodePointsOf("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(CodePointsOf("\x80z"), U"\uFFFDz");
  EXPECT_EQ(CodePointsOf("\xE2\x86"), U"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8Of(U"aü→🔔"), "a\xC3\xBC\xE2\x86\x92\xF0\x9F\x94\x94");
  // A text that is no UTF-8 cannot be written: its bytes are reported, not taken as Latin-1.
  EXPECT_FALSE(EncodeCaptionUtf8("\xFC", TCharset::Latin1).Complete());
}

TEST(CaptionText, DisplayTextShowsEachByteAsTheDisplayDoes) {
  EXPECT_EQ(DisplayText(Bytes({'>', 'a', 0x5C, 0x01, 0x80, 0xF5}), TCharset::HD44780A00), ">a¥??ü");
  EXPECT_EQ(DisplayText(Bytes({'>', 0x1B, 0x80, 0xFC}), TCharset::HD44780A02), ">←Бü");
  // Latin-1's control codes show nothing, as the preview always drew them.
  EXPECT_EQ(DisplayText(Bytes({0x01, 0x7F, 0x9F, 0xE9}), TCharset::Latin1), "???é");
}
