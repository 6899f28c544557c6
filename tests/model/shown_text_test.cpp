// Display bytes as text for a terminal or a file: each byte through the character set, in
// valid UTF-8, and only a byte the set cannot show as \xNN.

#include "model/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/caption_text.h"
#include "strtools/escaped_text.h"

namespace {

using Model::TCharset;

std::string Bytes(std::initializer_list<int> Codes) {
  std::string bytes;
  for (const int code : Codes) bytes += static_cast<char>(code);
  return bytes;
}

TEST(ShownText, ShowsEachByteThroughTheCharacterSetAndEscapesTheRest) {
  const struct {
    TCharset charset;
    std::string bytes, shown;
  } cases[] = {
      // "Grüße 20°C" written for ST7066-0B, then read on each display.
      {TCharset::ST7066_0B, "Gr" + Bytes({0x81, 0xE0}) + "e 20" + Bytes({0xB2}) + "C",
       "Grüße 20°C"},
      {TCharset::HD44780A00, "Gr" + Bytes({0x81, 0xE0}) + "e 20" + Bytes({0xB2}) + "C",
       "Gr\\x81" + Model::DecodeCaptionUtf8(Bytes({0xE0}), TCharset::HD44780A00) + "e 20" +
           Model::DecodeCaptionUtf8(Bytes({0xB2}), TCharset::HD44780A00) + "C"},
      {TCharset::Latin1, Bytes({'>', 0x1B, '[', '2', 'J', 0x9B, 0xE9, 0xA0}),
       ">\\x1B[2J\\x9Bé\xC2\xA0"},
      {TCharset::HD44780A00, Bytes({0x01, 0x5C, 0xF5}), "\\x01¥ü"},
      {TCharset::HD44780A02, Bytes({0x1B, 0x80, 0xFC}), "←Бü"},
  };
  for (const auto& c : cases) {
    const std::string shown = Model::ShownText(c.bytes, c.charset);
    EXPECT_EQ(shown, c.shown);
    // Valid UTF-8 with nothing left to escape for a terminal.
    EXPECT_EQ(StrTools::EscapeControlCharacters(shown), shown);
  }
}

TEST(ShownText, EveryByteOfEveryCharacterSetIsTextForATerminal) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  for (const TCharset charset : Model::kCharsets) {
    const std::string shown = Model::ShownText(all, charset);
    EXPECT_EQ(StrTools::EscapeControlCharacters(shown), shown) << Model::CharsetName(charset);
  }
}

// A message quotes a caption as the display shows it, with a backslash doubled so that an
// escape of a byte the display cannot show is never mistaken for text.
TEST(QuotedCaption, EscapesOnlyWhatTheDisplayCannotShow) {
  EXPECT_EQ(Model::QuotedCaption("a\\b\x01\xE9", TCharset::Latin1), "a\\\\b\\x01\u00E9");
  EXPECT_EQ(Model::QuotedCaption("", TCharset::Latin1), "");
  // A00 shows 0x5C as the yen sign: nothing to double there.
  EXPECT_EQ(Model::QuotedCaption("\\", TCharset::HD44780A00), "\u00A5");
}

}  // namespace
