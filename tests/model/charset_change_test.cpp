// Changing the display's character set keeps what the captions say, all or nothing.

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
  AddItems(document, {"Menü", "Größe", "20°C", "Ä ö ü"});
  const std::vector<std::string> before = Texts(document);
  for (const TCharset charset : {TCharset::HD44780A02, TCharset::ST7066_0B, TCharset::Latin1}) {
    ChangeCharset(document, charset);
    EXPECT_EQ(document.Options.Charset, charset);
    std::vector<std::string> shown = before;
    // A02 writes ° with its raised ring, which its table names ᴼ: the text shows the glyph.
    if (charset == TCharset::HD44780A02) shown[3] = "20ᴼC";
    EXPECT_EQ(Texts(document), shown) << CharsetName(charset);
  }
  // Latin-1, A02 and ST7066-0B: ü written three ways.
  ChangeCharset(document, TCharset::ST7066_0B);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "Men\x81");
}

TEST(CharsetChange, IsRefusedWholeWhenTheNewRomLacksACharacter) {
  TMenuDocument document;
  AddItems(document, {"Menü", "Größe", "Ä"});
  const std::string size = document.Tree.Root()->Child(1)->Caption();
  TChangeCounter counter;
  document.Tree.AddListener(&counter);
  const TCharsetChange plan =
      PlanCharsetChange(document.Tree, TCharset::Latin1, TCharset::HD44780A00);
  ASSERT_EQ(plan.Shortfalls.size(), 2u);
  EXPECT_EQ(plan.Shortfalls[0].AbsoluteIndex, 2);
  EXPECT_EQ(ShortfallText(plan.Shortfalls[0], plan.From, plan.To),
            "\"Größe\" (ID 2): ß is not on an HD44780-A00 display");
  ASSERT_EQ(plan.Captions.size(), 1u);  // "Menü": only the captions whose bytes change
  EXPECT_EQ(plan.Captions[0].Bytes, "Men\xF5");
  try {
    ChangeCharset(document, TCharset::HD44780A00);
    ADD_FAILURE() << "no error";
  } catch (const ECharsetChangeError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The captions cannot keep their text on an HD44780-A00 display:\n"
              "\"Größe\" (ID 2): ß is not on an HD44780-A00 display.\n"
              "\"Ä\" (ID 3): Ä is not on an HD44780-A00 display.\n"
              "The character set was not changed.");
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
  ChangeCharset(document, TCharset::HD44780A00);
  EXPECT_EQ(counter.options, 1);
  EXPECT_EQ(counter.captions, 2);                 // "plain" keeps its bytes
  ChangeCharset(document, TCharset::HD44780A00);  // the same set again changes nothing
  EXPECT_EQ(counter.options, 1);
  document.Tree.RemoveListener(&counter);
}

TEST(CharsetChange, ListsTwentyCaptionsThenCountsTheRest) {
  TMenuDocument document;
  for (int i = 0; i < 23; ++i) document.Tree.AddChild(document.Tree.Root(), "\xDF");  // ß
  const TCharsetChange plan =
      PlanCharsetChange(document.Tree, TCharset::Latin1, TCharset::HD44780A00);
  const std::string message = CharsetChangeRefusal(plan);
  EXPECT_NE(message.find("\"ß\" (ID 20): ß is not"), std::string::npos);
  EXPECT_EQ(message.find("(ID 21)"), std::string::npos);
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
  ASSERT_TRUE(change.Complete());
  ApplyCharsetChange(document, change);
  EXPECT_EQ(document.Options.Charset, TCharset::HD44780A00);
  EXPECT_EQ(document.Tree.Root()->Child(0)->Caption(), "Men\xF5");
  EXPECT_EQ(document.Tree.Root()->Child(2)->Caption(), "20\xDF" "C");
  ApplyCharsetChange(document, Reversed(change));
  EXPECT_EQ(document.Options.Charset, TCharset::Latin1);
  std::vector<std::string> after;
  for (const TMenuTreeNode* node = document.Tree.Root(); node; node = node->NextInPreOrder()) {
    after.push_back(node->Caption());
  }
  EXPECT_EQ(after, before);
}
