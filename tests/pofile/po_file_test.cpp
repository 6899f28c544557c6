/*
 * Checks that WritePo turns a catalog of header fields and entries into the text of a gettext PO
 * file, and that ReadPo turns such text back into the same catalog. A sample catalog makes the
 * round trip, its awkward strings testing the escapes in both directions. Text as a translation
 * editor may save it is read on its own, since the writer would lay it out differently. Broken
 * text must raise TPoError with an exact line and message. Outside Windows, msgfmt also judges the
 * written file.
 */
#include <gtest/gtest.h>

#include <string>

#include "pofile/po_reader.h"
#include "pofile/po_writer.h"
#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

namespace {

using PoFile::ReadPo;
using PoFile::TPoCatalog;
using PoFile::TPoEntry;
using PoFile::TPoError;
using PoFile::WritePo;

TPoEntry Entry(std::string Id, std::string Translation) {
  TPoEntry entry;
  entry.Id = std::move(Id);
  entry.Translation = std::move(Translation);
  return entry;
}

// The three entries stand at fixed places that the tests index: 0 is plain, 1 has no translation,
// 2 needs escapes. Moving one breaks the round trip's checks and msgfmt's counts.
TPoCatalog SampleCatalog() {
  TPoCatalog catalog;
  catalog.Header = {{"Content-Type", "text/plain; charset=UTF-8"}, {"Language", "de"}};
  TPoEntry settings = Entry("Settings", "Einstellungen");
  settings.Comments = {"MN_SETTINGS: at most 16 characters"};
  settings.References = {"menu.h:12"};
  settings.Flags = {"caption-width:16"};
  catalog.Entries.push_back(settings);
  TPoEntry back = Entry("Back", "");  // untranslated, used twice
  back.Comments = {"MN_BACK1", "MN_BACK2"};
  back.References = {"menu.h:14", "menu.h:20"};
  catalog.Entries.push_back(back);
  // Everything a string must escape, letters beyond ASCII, and a comment of two lines.
  TPoEntry awkward = Entry("Say \"hi\"\\ \t\x01\x7F",
                           "Gr\xC3\xBC\xC3\x9F"
                           "e\nzwei");
  // The line break inside one comment cannot survive a file of comment lines, so this one string
  // reads back as two.
  awkward.Comments = {"first line\nsecond line"};
  awkward.Context = "MN_HI";
  awkward.Flags = {"fuzzy", "caption-width:16"};
  catalog.Entries.push_back(awkward);
  return catalog;
}

// Comments are left out because a comment of two lines comes back as two comments; the caller
// checks those itself. The size check must be an ASSERT, since the loop indexes both lists by the
// length of the first, and that needs a function returning void.
void ExpectSameEntries(const TPoCatalog& Read, const TPoCatalog& Written) {
  EXPECT_EQ(Read.Header, Written.Header);
  ASSERT_EQ(Read.Entries.size(), Written.Entries.size());
  for (size_t i = 0; i < Read.Entries.size(); ++i) {
    const TPoEntry& a = Read.Entries[i];
    const TPoEntry& b = Written.Entries[i];
    EXPECT_EQ(a.Id, b.Id) << i;
    EXPECT_EQ(a.Translation, b.Translation) << i;
    EXPECT_EQ(a.Context, b.Context) << i;
    EXPECT_EQ(a.References, b.References) << i;
    EXPECT_EQ(a.Flags, b.Flags) << i;
  }
}

// The header is written as the translation of the empty msgid, one field to a quoted line.
TEST(PoCatalog, WritesAsGettextsToolsDo) {
  TPoCatalog catalog;
  catalog.Header = {{"Content-Type", "text/plain; charset=UTF-8"}, {"Language", "de"}};
  TPoEntry settings = Entry("Settings", "");
  settings.Comments = {"MN_SETTINGS"};
  settings.References = {"menu.h:12", "menu.h:30"};
  settings.Flags = {"caption-width:16"};
  catalog.Entries.push_back(settings);
  // A text with a line break starts with an empty string and is then split after each \n, so
  // "Two\nlines" takes three quoted lines.
  catalog.Entries.push_back(Entry("Two\nlines", "Zwei\nZeilen"));
  EXPECT_EQ(WritePo(catalog),
            "msgid \"\"\n"
            "msgstr \"\"\n"
            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"Language: de\\n\"\n"
            "\n"
            "#. MN_SETTINGS\n"
            "#: menu.h:12 menu.h:30\n"
            "#, caption-width:16\n"
            "msgid \"Settings\"\n"
            "msgstr \"\"\n"
            "\n"
            "msgid \"\"\n"
            "\"Two\\n\"\n"
            "\"lines\"\n"
            "msgstr \"\"\n"
            "\"Zwei\\n\"\n"
            "\"Zeilen\"\n");
}

TEST(PoCatalog, ReadsBackWhatItWrites) {
  const TPoCatalog catalog = SampleCatalog();
  const std::string text = WritePo(catalog);
  const TPoCatalog read = ReadPo(text);
  ExpectSameEntries(read, catalog);
  EXPECT_EQ(read.Entries[0].Comments, catalog.Entries[0].Comments);
  EXPECT_EQ(read.Entries[2].Comments, (std::vector<std::string>{"first line", "second line"}));
  // Writing the read catalog again gives the same bytes even though a comment was split in two:
  // both forms produce the same comment lines.
  EXPECT_EQ(WritePo(read), text);
  // The field was stored as "Language", so the lookup ignores case.
  EXPECT_EQ(read.HeaderField("language"), "de");
  EXPECT_TRUE(read.Entries[2].HasFlag("fuzzy"));
  // Four lines of header, a blank one and three comment lines come before it.
  EXPECT_EQ(read.Entries[0].Line, 9u);  // the line of its msgid
}

TEST(PoCatalog, ReadsWhatATranslatorsToolSaves) {
  // Wrapped strings, CR LF, translator comments, a previous text, an obsolete entry, flags
  // without a space, octal and hexadecimal escapes, and no blank line between entries.
  const std::string text =
      "# German translation.\r\n"
      "msgid \"\"\r\n"
      "msgstr \"\"\r\n"
      "\"Project-Id-Version: menu\\n\"\r\n"
      "\"Content-Type: text/plain; charset=utf-8\\n\"\r\n"
      "\r\n"
      "# translator's note\r\n"
      "#. MN_SETTINGS\r\n"
      "#: menu.h:12\r\n"
      "#,fuzzy,caption-width:16\r\n"
      "#| msgid \"Setting\"\r\n"
      "msgid \"Sett\"\r\n"
      "\"ings\"\r\n"
      "msgstr \"\"\r\n"
      "\"Einstel\"\r\n"
      "  \"lungen\\101\\x42\"\r\n"
      "msgid \"Back\"\r\n"
      "msgstr \"Zur\\303\\274ck\"\r\n"
      "#~ msgid \"Old\"\r\n"
      "#~ msgstr \"Alt\"\r\n";
  // The header entry goes to the header fields and the obsolete "Old" entry is dropped, which
  // leaves two of the four.
  const TPoCatalog read = ReadPo(text);
  EXPECT_EQ(read.HeaderField("Project-Id-Version"), "menu");
  ASSERT_EQ(read.Entries.size(), 2u);
  EXPECT_EQ(read.Entries[0].Id, "Settings");
  // The three pieces are joined without their indentation or line ends; octal 101 is 65, "A", and
  // hexadecimal 42 is 66, "B".
  EXPECT_EQ(read.Entries[0].Translation, "EinstellungenAB");
  EXPECT_EQ(read.Entries[0].Flags, (std::vector<std::string>{"fuzzy", "caption-width:16"}));
  EXPECT_EQ(read.Entries[0].Comments, std::vector<std::string>{"MN_SETTINGS"});
  // Counted with CR LF as one line end, and taken from the first line of the wrapped msgid, not
  // from the comments above it or the previous text.
  EXPECT_EQ(read.Entries[0].Line, 12u);
  // Octal 303 274 is the byte pair C3 BC, the UTF-8 form of ü, so escapes give bytes and not
  // characters. The literal is split because a hexadecimal escape in C++ would otherwise swallow
  // the "c" that follows.
  EXPECT_EQ(read.Entries[1].Translation,
            "Zur\xC3\xBC"
            "ck");
}

TEST(PoCatalog, RefusesWhatMsgfmtRefusesWithItsLine) {
  const struct {
    const char* Name;
    std::string Text;
    size_t Line;
    std::string Message;
  } cases[] = {
      {"no msgstr", "msgid \"A\"\n\nmsgid \"B\"\nmsgstr \"b\"\n", 1, "the entry has no msgstr"},
      {"msgstr first", "msgstr \"a\"\n", 1, "msgstr without a msgid before it"},
      {"plural forms", "msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"a\"\n", 2,
       "plural forms are not used in menu captions"},
      {"listed twice", "msgid \"A\"\nmsgstr \"a\"\n\nmsgid \"A\"\nmsgstr \"b\"\n", 4,
       "msgid \"A\" is listed twice (first at line 1)"},
      {"unknown keyword", "msgid \"A\"\nmsgstring \"a\"\n", 2, "unknown keyword \"msgstring\""},
      {"unterminated", "msgid \"A\nmsgstr \"a\"\n", 1, "a string in double quotes was expected"},
      {"unknown escape", "msgid \"A\"\nmsgstr \"\\q\"\n", 2, "unknown escape \\q in a string"},
      {"bare quote", "msgid \"A\"\nmsgstr \"a\"b\"\n", 2,
       "a double quote inside a string must be written \\\""},
      {"stray string", "\"a\"\n", 1, "a string without msgid or msgstr before it"},
      {"not UTF-8 bytes", "msgid \"A\"\nmsgstr \"\xFC\"\n", 1,
       "the entry holds bytes that are not UTF-8"},
      {"another charset",
       "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", 1,
       "the catalog is in iso-8859-1; save it as UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      ReadPo(c.Text);
      ADD_FAILURE() << "read without an error";
    } catch (const TPoError& error) {
      EXPECT_EQ(error.Line(), c.Line);
      // Compares the characters, because one side is a std::string.
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

#ifndef _WIN32
// What translators' tools open is what gettext's own checker accepts.
TEST(PoCatalog, WrittenCatalogPassesMsgfmtCheck) {
  // A missing tool fails the test instead of skipping it, so the check cannot silently drop out.
  ASSERT_TRUE(FirmwareTest::ToolOnPath("msgfmt"))
      << "gettext's msgfmt is needed (./test.sh installs it)";
  const MenuFileTest::TTempFolder folder;
  TPoCatalog catalog = SampleCatalog();
  // The check option also looks at the header, so the fields it expects are added to the sample's
  // two.
  catalog.Header.insert(catalog.Header.begin(), {{"Project-Id-Version", "menu"},
                                                 {"PO-Revision-Date", "2026-12-18 09:00+0000"},
                                                 {"Last-Translator", "Nobody"},
                                                 {"Language-Team", "German"},
                                                 {"MIME-Version", "1.0"}});
  catalog.Header.push_back({"Content-Transfer-Encoding", "8bit"});
  catalog.Entries[2].Flags = {"caption-width:16"};  // msgfmt leaves fuzzy entries out
  MenuFileTest::WriteBytes(folder / "de.po", WritePo(catalog));
  const auto result = FirmwareTest::RunTool(
      {"msgfmt", "--check", "--statistics", "-o", folder / "de.mo", folder / "de.po"},
      folder.Path());
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  // msgfmt can warn and still exit with 0, so the exit code alone is not enough.
  EXPECT_EQ(result.Stderr.find("warning"), std::string::npos) << result.Stderr;
  // "Settings" and the awkward entry are translated and "Back" is not; the header is not counted.
  // The statistics go to the error stream.
  EXPECT_NE(result.Stderr.find("2 translated messages, 1 untranslated message"), std::string::npos)
      << result.Stderr;
}
#endif

}  // namespace
