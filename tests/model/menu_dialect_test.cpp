/*
 * Checks how dialect names are read and printed, and how a document reports a change of dialect.
 * Names are looked up in any letter case but must otherwise match in full. The document reports
 * through the listeners of its tree, so the counter is registered there.
 */
#include "model/menu_dialect.h"

#include <gtest/gtest.h>

#include <string>

#include "model/menu_document.h"
#include "model/tree_listener.h"

using namespace Model;

TEST(MenuDialect, NamesReadBackInAnyLetterCase) {
  const struct {
    const char* text;
    std::optional<TMenuDialect> dialect;
  } cases[] = {
      {"flash", TMenuDialect::Flash}, {"FLASH", TMenuDialect::Flash},
      {"Flash", TMenuDialect::Flash}, {"C", TMenuDialect::StandardC},
      {"c", TMenuDialect::StandardC}, {"", std::nullopt},
      {"fla", std::nullopt},          {" C", std::nullopt},
      {"C ", std::nullopt},           {"flashy", std::nullopt},
      {"standard C", std::nullopt},
  };
  // Nothing is trimmed or completed: a blank before or after the name, or a part of it, gives
  // nullopt.
  for (const auto& c : cases) EXPECT_EQ(DialectFromName(c.text), c.dialect) << c.text;
  for (const TMenuDialect dialect : kDialects) {
    EXPECT_EQ(DialectFromName(DialectName(dialect)), dialect);
  }
  EXPECT_EQ(DialectName(TMenuDialect::Flash), "flash");
  EXPECT_EQ(DialectName(TMenuDialect::StandardC), "C");
}

TEST(MenuDialect, AnUnknownNameIsRefusedWithTheChoices) {
  // The error builds the whole message from the refused name, so no parsing is needed to check it.
  EXPECT_EQ(std::string(EUnknownDialect("ansi").what()),
            "'ansi' is not a dialect; the dialects are flash or C");
}

namespace {

struct TDialectCounter : TTreeListener {
  int changes = 0;
  void OptionsChanged() override { ++changes; }
};

}  // namespace

TEST(MenuDocument, ANewDocumentIsFlashAndListenersHearEveryChangeOfDialect) {
  TMenuDocument document;
  EXPECT_EQ(document.Options.Dialect, TMenuDialect::Flash);
  TDialectCounter counter;
  document.Tree.AddListener(&counter);
  // Setting the dialect the document already has must stay silent; the count moves only on a real
  // change, ending at 2 after four calls.
  document.SetDialect(TMenuDialect::Flash);
  EXPECT_EQ(counter.changes, 0);
  document.SetDialect(TMenuDialect::StandardC);
  EXPECT_EQ(document.Options.Dialect, TMenuDialect::StandardC);
  EXPECT_EQ(counter.changes, 1);
  document.SetDialect(TMenuDialect::StandardC);
  EXPECT_EQ(counter.changes, 1);
  document.SetDialect(TMenuDialect::Flash);
  EXPECT_EQ(counter.changes, 2);
  // The counter is destroyed before the document, so it has to leave the listener list first.
  document.Tree.RemoveListener(&counter);
}
