// The display a menu is made for, in its file: the character set and size options, the captions
// as the ROM's codes, and what Export's check says about them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/menu_export.h"
#include "document/menu_import.h"
#include "menufile/export_check.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "model/caption_text.h"
#include "model/menu_styles.h"
#include "tests/support/menu_shortcuts.h"
#include "tests/support/test_support.h"

using namespace MenuFile;
using namespace MenuFileTest;
using Document::Export;
using Document::ExportedText;
using Document::OptionsAfterReading;
using Model::TCharset;

namespace {

// The worked example with the options given.
void BuildExample(Model::TMenuDocument& Document, TCharset Charset, Model::TDisplaySize Display,
                  Model::TMenuDialect Dialect = Model::TMenuDialect::Flash) {
  BuildWorkedExample(Document.Tree);
  Document.Options.CaptionWidth = 8;
  Document.Options.Dialect = Dialect;
  Document.Options.Charset = Charset;
  Document.Options.Display = Display;
}

std::vector<std::string> OptionLines(const std::string& Text) {
  std::vector<std::string> options;
  for (const std::string& line : SplitCrLf(Text)) {
    if (line.rfind("/*OPTION", 0) == 0) options.push_back(line);
  }
  return options;
}

// Items under the root whose captions are Texts written for Charset; what Charset lacks is
// left out of the item and named in Missing.
void AddTexts(Model::TMenuDocument& Document, const std::vector<std::string>& Texts,
              std::vector<std::string>* Missing = nullptr) {
  for (const std::string& text : Texts) {
    const Model::TEncodedCaption encoded = Model::EncodeCaptionUtf8(text, Document.Options.Charset);
    if (!encoded.Complete() && Missing != nullptr) {
      Missing->push_back(Model::MissingCharactersReason(encoded.Missing, Document.Options.Charset));
    }
    Model::TMenuTreeNode* node = Document.Tree.AddChild(Document.Tree.Root(), encoded.Bytes);
    Document.Tree.SetStyle(node, Model::MENU_TEXT);
  }
}

std::vector<std::string> Reasons(const Model::TMenuDocument& Document) {
  std::vector<std::string> reasons;
  for (const TExportProblem& problem : ValidateForExport(TTableImage(Document), Document.Tree)) {
    reasons.push_back(ProblemText(problem, Document.Options.Charset));
  }
  return reasons;
}

}  // namespace

// A file using neither option is byte for byte what it was, in both dialects.
TEST(DisplayProfileFile, DefaultsWriteNoLine) {
  for (const auto dialect : Model::kDialects) {
    Model::TMenuDocument document;
    BuildExample(document, TCharset::Latin1, {}, dialect);
    EXPECT_EQ(BuildMenuText(document), MenuText(document.Tree, 8, dialect));
  }
  Model::TMenuDocument document;
  BuildExample(document, TCharset::Latin1, {});
  EXPECT_EQ(ExportedText(document), Fixture("worked_example.h"));
}

TEST(DisplayProfileFile, OptionsFollowTheWidthAndTheDialectAndReadBack) {
  const struct {
    TCharset charset;
    Model::TDisplaySize display;
    Model::TMenuDialect dialect;
    std::vector<std::string> lines;
  } cases[] = {
      {TCharset::HD44780A00,
       {},
       Model::TMenuDialect::Flash,
       {"/*OPTION CPL:8*/", "/*OPTION CHARSET:A00*/"}},
      {TCharset::HD44780A02,
       {16, 2},
       Model::TMenuDialect::Flash,
       {"/*OPTION CPL:8*/", "/*OPTION CHARSET:A02*/", "/*OPTION DISPLAY:16x2*/"}},
      {TCharset::Latin1,
       {20, 4},
       Model::TMenuDialect::StandardC,
       {"/*OPTION CPL:8*/", "/*OPTION DIALECT:C*/", "/*OPTION DISPLAY:20x4*/"}},
      {TCharset::ST7066_0B,
       {40, 2},
       Model::TMenuDialect::StandardC,
       {"/*OPTION CPL:8*/", "/*OPTION DIALECT:C*/", "/*OPTION CHARSET:ST7066-0B*/",
        "/*OPTION DISPLAY:40x2*/"}},
  };
  for (const auto& c : cases) {
    Model::TMenuDocument document;
    BuildExample(document, c.charset, c.display, c.dialect);
    const std::string text = BuildMenuText(document);
    EXPECT_EQ(OptionLines(text), c.lines);
    // The option lines come right after the caption width's, before its #define.
    const std::vector<std::string> lines = SplitCrLf(text);
    EXPECT_EQ(lines[15 + c.lines.size()], "#define CAPTION_LENGTH 8");

    const TParsedMenu parsed = ParseMenuText(text, 16);
    EXPECT_EQ(parsed.Charset, c.charset);
    EXPECT_EQ(parsed.Display, c.display);
    Model::TMenuDocument again;
    again.Tree.ReplaceWith(*ParseMenuText(text, 16).Tree);
    again.Options = OptionsAfterReading(again.Options, parsed);
    EXPECT_EQ(BuildMenuText(again), text);
  }
}

TEST(DisplayProfileFile, ImportTakesBothOptionsAndAFileWithoutThemResetsThem) {
  TTempFolder folder;
  Model::TMenuDocument written;
  BuildExample(written, TCharset::ST7066_0B, {20, 4});
  Export(written, folder / "st.h");
  Model::TMenuDocument document;
  ImportMenuFile(document, folder / "st.h");
  EXPECT_EQ(document.Options, written.Options);
  // A file from before these options is Latin-1 on a display derived from the width.
  WriteBytes(folder / "plain.h", Fixture("worked_example.h"));
  ImportMenuFile(document, folder / "plain.h");
  EXPECT_EQ(document.Options.Charset, TCharset::Latin1);
  EXPECT_FALSE(document.Options.Display.IsSet());
}

TEST(DisplayProfileFile, AnOptionNamingNoCharsetOrSizeStopsTheReadAtItsLine) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"/*OPTION CHARSET:A01*/",
       "'A01' is not a character set; the character sets are Latin-1, HD44780-A00, HD44780-A02 "
       "or ST7066-0B\nLine 17 of the file."},
      {"/*OPTION DISPLAY:16*/",
       "'16' is not a display size; write columns x rows, such as 16x2\nLine 17 of the file."},
      {"/*OPTION DISPLAY:16x99*/",
       "A display has 1 to 255 columns and 1 to 64 rows, not 16x99.\nLine 17 of the file."},
  };
  std::string text = Fixture("worked_example.h");
  const size_t afterWidth = text.find("/*OPTION CPL:8*/\r\n") + 18;
  for (const auto& c : cases) {
    std::string spoiled = text;
    spoiled.insert(afterWidth, std::string(c.line) + "\r\n");
    try {
      ParseMenuText(spoiled, 16);
      ADD_FAILURE() << c.line;
    } catch (const EMenuFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  // Any name of a character set reads, in any letter case.
  std::string lower = text;
  lower.insert(afterWidth, "/*OPTION CHARSET:hd44780-a00*/\r\n");
  EXPECT_EQ(ParseMenuText(lower, 16).Charset, TCharset::HD44780A00);
}

TEST(DisplayProfileFile, RowsRememberTheLineTheyWereReadFrom) {
  const TParsedMenu parsed = ParseMenuText(Fixture("worked_example.h"), 16, true);
  const Model::TMenuTreeNode* root = parsed.Tree->Root();
  const auto lineOf = [&parsed](const Model::TMenuTreeNode* Node) {
    int line = 0;
    for (const MenuFile::TRowSource& row : parsed.Rows) {
      if (row.Node == Node) line = row.Line;
    }
    return line;
  };
  EXPECT_EQ(lineOf(root->Child(0)), 26);            // File
  EXPECT_EQ(lineOf(root->Child(0)->Child(1)), 31);  // Exit
  EXPECT_EQ(lineOf(root->Child(2)->Child(1)), 34);  // Slow
  EXPECT_EQ(lineOf(root), 0);
  EXPECT_EQ(parsed.Rows.size(), static_cast<size_t>(parsed.Tree->Count() - 1));
}

// "Menü", "Größe" and "20°C" on every ROM: the codes Export writes, and the same text back.
TEST(DisplayProfileFile, EveryExportImportsBackToTheSameText) {
  const std::vector<std::string> texts = {"Menü", "Größe", "20°C"};
  const struct {
    TCharset charset;
    std::vector<std::string> literals;  // as the file holds them, the width being 6
  } cases[] = {
      {TCharset::HD44780A00,
       {"\"Men\xF5  \"", "\"Gr\xEFsse\"",
        "\"20\xDF"
        "C  \""}},
      {TCharset::HD44780A02,
       {"\"Men\xFC  \"",
        "\"Gr\xF6\xDF"
        "e \"",
        "\"20\xB0"
        "C  \""}},
      {TCharset::ST7066_0B,
       {"\"Men\x81  \"",
        "\"Gr\x94\xE0"
        "e \"",
        "\"20\xB2"
        "C  \""}},
      {TCharset::Latin1,
       {"\"Men\xFC  \"",
        "\"Gr\xF6\xDF"
        "e \"",
        "\"20\xB0"
        "C  \""}},
  };
  for (const auto& c : cases) {
    Model::TMenuDocument document;
    document.Options.CaptionWidth = 6;
    document.Options.Charset = c.charset;
    std::vector<std::string> missing;
    AddTexts(document, texts, &missing);
    std::vector<std::string> expected = texts;
    if (c.charset == TCharset::HD44780A00) {
      EXPECT_EQ(missing, std::vector<std::string>{"ß is not on an HD44780-A00 display"});
      // Its '?' stand-in is no caption to keep: the user writes the word without ß.
      expected[1] = "Grösse";
      document.Tree.SetCaption(document.Tree.Root()->Child(1),
                               Model::EncodeCaptionUtf8(expected[1], c.charset).Bytes);
      expected[2] = "20ﾟC";  // ° is written with the semi-voiced mark, which A00 shows
    } else {
      EXPECT_TRUE(missing.empty()) << CharsetName(c.charset);
    }
    if (c.charset == TCharset::HD44780A02) expected[2] = "20ᴼC";  // its raised ring
    const std::string text = ExportedText(document);
    for (const std::string& literal : c.literals) {
      EXPECT_NE(text.find(literal), std::string::npos) << CharsetName(c.charset) << literal;
    }
    const TParsedMenu parsed = ParseMenuText(text, 16);
    EXPECT_EQ(parsed.Charset, c.charset);
    const Model::TMenuTreeNode* root = parsed.Tree->Root();
    ASSERT_EQ(root->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Model::DecodeCaptionUtf8(root->Child(i)->Caption(), parsed.Charset),
                expected[static_cast<size_t>(i)]);
      // Typing what is shown writes the same bytes again.
      EXPECT_EQ(Model::EncodeCaptionUtf8(expected[static_cast<size_t>(i)], c.charset).Bytes,
                root->Child(i)->Caption());
    }
  }
}

TEST(DisplayProfileCheck, CodesWithNoKnownCharacterAreProblemsOfTheRom) {
  Model::TMenuDocument document;
  document.Options.CaptionWidth = 6;
  document.Options.Charset = TCharset::HD44780A00;
  AddTexts(document, {"Menü"});
  Model::TMenuTreeNode* odd = document.Tree.AddChild(document.Tree.Root(), "a\x80\xE7\x80");
  document.Tree.SetStyle(odd, Model::MENU_TEXT);
  // Bytes past the width are never written, so they are nobody's problem.
  Model::TMenuTreeNode* cut = document.Tree.AddChild(document.Tree.Root(), "abcdef\x80");
  document.Tree.SetStyle(cut, Model::MENU_TEXT);
  // User-defined characters, at 00-07 and 08-0F, are the firmware's to load.
  Model::TMenuTreeNode* own = document.Tree.AddChild(document.Tree.Root(), "\x01\x08");
  document.Tree.SetStyle(own, Model::MENU_TEXT);
  EXPECT_EQ(
      Reasons(document),
      std::vector<std::string>{"\"a\\x80\\xE7\\x80\" (MenuID 2): its caption holds 0x80 and "
                               "0xE7, which show no known character on an HD44780-A00 display."});
  // The same bytes are the controller's business under Latin-1, as they always were.
  document.Options.Charset = TCharset::Latin1;
  EXPECT_TRUE(Reasons(document).empty());
  // A02 knows 0x80 and 0xE7 (Б, ç) but not 0xB4.
  document.Options.Charset = TCharset::HD44780A02;
  document.Tree.SetCaption(odd, "\xB4");
  EXPECT_EQ(Reasons(document),
            std::vector<std::string>{"\"\\xB4\" (MenuID 2): its caption holds 0xB4, which shows "
                                     "no known character on an HD44780-A02 display."});
  EXPECT_EQ(CaptionCharsetReasons("\xB4\xB4", TCharset::HD44780A02).size(), 1u);
  // Export refuses such a menu, saying why in UTF-8.
  try {
    ExportedText(document);
    ADD_FAILURE() << "exported";
  } catch (const EMenuFileError& error) {
    EXPECT_NE(std::string(error.what()).find("0xB4, which shows no known character"),
              std::string::npos);
  }
}

TEST(DisplayProfileCheck, RowsWiderThanTheDisplayAreAProblemOfTheMenu) {
  Model::TMenuDocument document;
  document.Options.CaptionWidth = 16;
  AddTexts(document, {"Start"});
  for (const Model::TDisplaySize fits : {Model::TDisplaySize{}, {18, 2}, {20, 4}, {40, 2}}) {
    document.Options.Display = fits;
    EXPECT_TRUE(Reasons(document).empty()) << Model::DisplaySizeName(fits);
  }
  document.Options.Display = {16, 2};
  EXPECT_EQ(Reasons(document),
            std::vector<std::string>{
                "The menu: a caption of 16 and its marks need 18 columns; the display has 16."});
  EXPECT_EQ(CaptionWidthProblems(document.Tree, 16, {16, 2}),
            std::vector<std::string>{
                "a caption of 16 and its marks need 18 columns; the display has 16"});
  EXPECT_TRUE(CaptionWidthProblems(document.Tree, 14, {16, 2}).empty());
  EXPECT_EQ(DisplayReasons(-3, {1, 1}),
            std::vector<std::string>{"a caption of 0 and its marks need 2 columns; the "
                                     "display has 1"});
}

// Without a Display, rows are checked against the 16x2 module a project drives; the warning
// names the narrowest offered display they fit, or the columns when none is wide enough.
TEST(DisplayProfileCheck, AWidthTheProjectsModuleCutsNamesTheDisplayItNeeds) {
  struct TCase {
    int32_t Width;
    Model::TDisplaySize Display;
    const char* Needs;  // nullptr: no warning
  };
  const TCase cases[] = {
      {14, {}, nullptr},          {0, {}, nullptr},
      {16, {16, 2}, nullptr},  // DisplayReasons' error says it
      {15, {}, "a 20x4 display"}, {16, {}, "a 20x4 display"},
      {20, {}, "a 40x2 display"}, {39, {}, "a display of 41 columns"},
  };
  for (const TCase& c : cases) {
    const std::vector<std::string> warnings = DisplayFitWarnings(c.Width, c.Display);
    if (!c.Needs) {
      EXPECT_TRUE(warnings.empty()) << c.Width;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.Width;
    EXPECT_EQ(warnings[0], "a caption width of " + std::to_string(c.Width) + " needs " +
                               std::to_string(c.Width + 2) +
                               " columns, but the 16x2 display a project drives while Display "
                               "is not set shows 14; it needs " +
                               c.Needs + ", or a caption width of 14");
  }
}
