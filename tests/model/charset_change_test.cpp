// Changing the display's character set keeps what the captions say, all or nothing; look-alikes
// only when chosen.

#include <gtest/gtest.h>

#include <string>

#include "model/charset_change.h"
#include "model/menu_document.h"
#include "model/tree_listener.h"

using namespace Model;

namespace {

struct TChangeCounter : TTreeListener {
  int options = 0, captions = 0;
  void OptionsChanged() override { ++options; }
  void NodeChanged(TMenuTreeNode*) override { ++captions; }
};

// Adds one item under the root per text, written for the document's character set.
TMenuTreeNode* AddItems(TMenuDocument& Document, const std::vector<const char*>& Texts) {
  TMenuTreeNode* last = nullptr;
  for (const char* text : Texts) {
    const TEncodedCaption encoded = EncodeCaptionUtf8(text, Document.Options.Charset);
    EXPECT_TRUE(encoded.Complete()) << text;
    last = Document.Tree.AddChild(Document.Tree.Root(), encoded.Bytes);
  }
  return last;
}

std::vector<std::string> Texts(const TMenuDocument& Document) {
  std::vector<std::string> texts;
  for (const TMenuTreeNode* node = Document.Tree.Root(); node != nullptr;
       node = node->NextInPreOrder()) {
    texts.push_back(DecodeCaptionUtf8(node->Caption(), Document.Options.Charset));
  }
  return texts;
}

}  // namespace

TEST(CharsetChange, KeepsTheTextOnEveryRomAndBack) {
  TMenuDocument document;
  AddItems(document, {"Menü", "Größe", "Ä ö ü"});
  const std::vector<std::string> before = Texts(document);
  for (const TCharset charset : {TCharset::HD44780A02, TCharset::ST7066_0B, TCharset::Latin1}) {
    ChangeCharset(document, charset, TLookAlikeChoice::Refuse);
    EXPECT_EQ(document.Options.Charset, charset);
    EXPECT_EQ(Texts(document), before) << CharsetName(charset);
  }
  // Latin-1, A02 and ST7066-0B: ü written three ways.
  ChangeCharset(document, TCharset::ST7066_0B, TLookAlikeChoice::Refuse);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "Men\x81");
}

// The round the wrong-results report took: "Grüße 20°C" by way of ST7066-0B to A00 and back.
// Each step keeps the text or is refused naming what it would change, whatever the way.
TEST(CharsetChange, TheWayTakenChangesNothingAndLookAlikesAreAskedFor) {
  TMenuDocument document;
  AddItems(document, {"Grüße 20°C"});
  const std::string latin1 = document.Tree.Root()->Child(0)->Caption();
  ChangeCharset(document, TCharset::ST7066_0B, TLookAlikeChoice::Refuse);
  EXPECT_EQ(Texts(document).at(1), "Grüße 20°C");
  const std::string st = document.Tree.Root()->Child(0)->Caption();
  const std::string refusal =
      "The captions keep their text on an HD44780-A00 display only with look-alikes, which "
      "were not chosen:\n"
      "\"Grüße 20°C\" (MenuID 1): ß → β, ° → ﾟ.\n"
      "The character set was not changed.";
  try {
    ChangeCharset(document, TCharset::HD44780A00, TLookAlikeChoice::Refuse);
    ADD_FAILURE() << "no error";
  } catch (const ECharsetChangeError& error) {
    EXPECT_EQ(std::string(error.what()), refusal);
  }
  EXPECT_EQ(document.Options.Charset, TCharset::ST7066_0B);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), st);

  // Straight from Latin-1, the same refusal, and the same look-alikes once chosen.
  TMenuDocument straight;
  AddItems(straight, {"Grüße 20°C"});
  try {
    ChangeCharset(straight, TCharset::HD44780A00, TLookAlikeChoice::Refuse);
    ADD_FAILURE() << "no error";
  } catch (const ECharsetChangeError& error) {
    EXPECT_EQ(std::string(error.what()), refusal);
  }
  ChangeCharset(document, TCharset::HD44780A00, TLookAlikeChoice::Substitute);
  ChangeCharset(straight, TCharset::HD44780A00, TLookAlikeChoice::Substitute);
  EXPECT_EQ(Texts(document).at(1), "Grüβe 20ﾟC");
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), straight.Tree.Root()->Child(0)->Caption());

  // Back to Latin-1, the look-alikes are changes of their own, asked for again.
  const TCharsetChange back =
      PlanCharsetChange(document.Tree, TCharset::HD44780A00, TCharset::Latin1);
  EXPECT_TRUE(back.Shortfalls.empty());
  ASSERT_EQ(back.LookAlikes.size(), 1u);
  EXPECT_EQ(LookAlikesText(back.LookAlikes[0], back.From), "\"Grüβe 20ﾟC\" (MenuID 1): β → ß, ﾟ → °");
  ApplyCharsetChange(document, back, TLookAlikeChoice::Substitute);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), latin1);
}

// A no-break space is not a space: no ROM has it, and a change to one either is refused or,
// chosen, writes a space it says it writes. Undone, the no-break space is back.
TEST(CharsetChange, NoBreakSpaceIsKeptOrNamed) {
  for (const TCharset rom : {TCharset::HD44780A00, TCharset::HD44780A02, TCharset::ST7066_0B}) {
    TMenuDocument document;
    document.Tree.AddChild(document.Tree.Root(), "10\xA0kg");
    const TCharsetChange change = PlanCharsetChange(document.Tree, TCharset::Latin1, rom);
    EXPECT_TRUE(change.Shortfalls.empty()) << CharsetName(rom);
    ASSERT_EQ(change.LookAlikes.size(), 1u) << CharsetName(rom);
    EXPECT_EQ(LookAlikesText(change.LookAlikes[0], change.From),
              "\"10\u00A0kg\" (MenuID 1): no-break space → space");
    EXPECT_THROW(ChangeCharset(document, rom, TLookAlikeChoice::Refuse), ECharsetChangeError);
    EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "10\xA0kg");
    EXPECT_EQ(document.Options.Charset, TCharset::Latin1);

    ApplyCharsetChange(document, change, TLookAlikeChoice::Substitute);
    EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "10 kg");
    ApplyCharsetChange(document, Reversed(change), TLookAlikeChoice::Refuse);
    EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "10\xA0kg");
    EXPECT_EQ(document.Options.Charset, TCharset::Latin1);
  }
}

TEST(CharsetChange, IsRefusedWholeWhenTheNewRomLacksACharacter) {
  TMenuDocument document;
  AddItems(document, {"Menü", "Größe Öl", "Ä", "20°C"});
  const std::string size = document.Tree.Root()->Child(1)->Caption();
  TChangeCounter counter;
  document.Tree.AddListener(&counter);
  const TCharsetChange plan =
      PlanCharsetChange(document.Tree, TCharset::Latin1, TCharset::HD44780A00);
  ASSERT_EQ(plan.Shortfalls.size(), 2u);
  EXPECT_EQ(plan.Shortfalls[0].MenuId, 2);
  EXPECT_EQ(ShortfallText(plan.Shortfalls[0], plan.From, plan.To),
            "\"Größe Öl\" (MenuID 2): Ö is not on an HD44780-A00 display");
  // "Menü" and "20°C": only the captions whose bytes change and that lose nothing.
  ASSERT_EQ(plan.Captions.size(), 2u);
  EXPECT_EQ(plan.Captions[0].Bytes, "Men\xF5");
  // The look-alikes are listed too, that of a caption short of a letter as well.
  ASSERT_EQ(plan.LookAlikes.size(), 2u);
  EXPECT_EQ(plan.LookAlikes[0].MenuId, 2);
  // Even with look-alikes allowed, a lost character refuses the whole change.
  for (const TLookAlikeChoice choice : {TLookAlikeChoice::Refuse, TLookAlikeChoice::Substitute}) {
    try {
      ChangeCharset(document, TCharset::HD44780A00, choice);
      ADD_FAILURE() << "no error";
    } catch (const ECharsetChangeError& error) {
      EXPECT_EQ(std::string(error.what()),
                "The captions cannot keep their text on an HD44780-A00 display:\n"
                "\"Größe Öl\" (MenuID 2): Ö is not on an HD44780-A00 display.\n"
                "\"Ä\" (MenuID 3): Ä is not on an HD44780-A00 display.\n"
                "Others keep it only with look-alikes:\n"
                "\"Größe Öl\" (MenuID 2): ß → β.\n"
                "\"20°C\" (MenuID 4): ° → ﾟ.\n"
                "The character set was not changed.");
    }
  }
  EXPECT_EQ(document.Options.Charset, TCharset::Latin1);
  EXPECT_EQ(document.Tree.Root()->Child(1)->Caption(), size);
  EXPECT_EQ(counter.options + counter.captions, 0);
  document.Tree.RemoveListener(&counter);
}

TEST(CharsetChange, TellsTheListenersOfEachChangedCaptionAndTheOptionOnce) {
  TMenuDocument document;
  AddItems(document, {"Menü", "plain", "20°C"});
  TChangeCounter counter;
  document.Tree.AddListener(&counter);
  ChangeCharset(document, TCharset::HD44780A00, TLookAlikeChoice::Substitute);
  EXPECT_EQ(counter.options, 1);
  EXPECT_EQ(counter.captions, 2);  // "plain" keeps its bytes
  // The same set again changes nothing.
  ChangeCharset(document, TCharset::HD44780A00, TLookAlikeChoice::Refuse);
  EXPECT_EQ(counter.options, 1);
  document.Tree.RemoveListener(&counter);
}

TEST(CharsetChange, ListsTwentyCaptionsThenCountsTheRest) {
  TMenuDocument document;
  for (int i = 0; i < 23; ++i) document.Tree.AddChild(document.Tree.Root(), "\xC4");  // Ä
  const TCharsetChange plan =
      PlanCharsetChange(document.Tree, TCharset::Latin1, TCharset::HD44780A00);
  const std::string message = CharsetChangeRefusal(plan);
  EXPECT_NE(message.find("\"Ä\" (MenuID 20): Ä is not"), std::string::npos);
  EXPECT_EQ(message.find("(MenuID 21)"), std::string::npos);
  EXPECT_NE(message.find("\n3 more captions too.\nThe character set was not changed."),
            std::string::npos);
}

TEST(CharsetChange, ReversedBringsBackTheOldBytesAndSet) {
  TMenuDocument document;
  AddItems(document, {"Menü", "plain", "20°C"});
  std::vector<std::string> before;
  for (const TMenuTreeNode* node = document.Tree.Root(); node; node = node->NextInPreOrder()) {
    before.push_back(node->Caption());
  }
  const TCharsetChange change =
      PlanCharsetChange(document.Tree, TCharset::Latin1, TCharset::HD44780A00);
  ASSERT_TRUE(change.Allowed(TLookAlikeChoice::Substitute));
  // Look-alikes not chosen: nothing changes.
  EXPECT_THROW(ApplyCharsetChange(document, change, TLookAlikeChoice::Refuse), ECharsetChangeError);
  EXPECT_EQ(document.Options.Charset, TCharset::Latin1);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "Men\xFC");
  ApplyCharsetChange(document, change, TLookAlikeChoice::Substitute);
  EXPECT_EQ(document.Options.Charset, TCharset::HD44780A00);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "Men\xF5");
  EXPECT_EQ(document.Tree.Root()->Child(2)->Caption(),
            "20\xDF"
            "C");
  ApplyCharsetChange(document, Reversed(change), TLookAlikeChoice::Refuse);
  EXPECT_EQ(document.Options.Charset, TCharset::Latin1);
  std::vector<std::string> after;
  for (const TMenuTreeNode* node = document.Tree.Root(); node; node = node->NextInPreOrder()) {
    after.push_back(node->Caption());
  }
  EXPECT_EQ(after, before);
}
