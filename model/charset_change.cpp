/*
 * Plans a change of character set over a whole menu tree, words it for the user and carries it
 * out. PlanCharsetChange re-encodes each caption and sorts the outcome into new bytes, look-alikes
 * and shortfalls; the message functions read those lists, and ApplyCharsetChange writes the bytes
 * once the plan is allowed. A plan points at the tree's own nodes, so it can be used only while
 * they exist. Reversed turns a plan into the one that takes it back.
 */
#include "model/charset_change.h"

#include <algorithm>

#include "model/charset_table.h"
#include "model/item_label.h"
#include "model/menu_id.h"
#include "model/shown_text.h"

namespace Model {

namespace {

// The most captions a message names one by one, in each of its lists.
constexpr size_t kListedCaptions = 20;

// " on an HD44780-A00 display" / " in Latin-1".
std::string OnDisplay(TCharset Charset) {
  if (Charset == TCharset::Latin1) return " in Latin-1";
  return " on an " + std::string(CharsetName(Charset)) + " display";
}

// Each look-alike of Found once, in the order of the text.
std::vector<TLookAlike> Distinct(const std::vector<TLookAlikeCharacter>& Found) {
  std::vector<TLookAlike> distinct;
  for (const TLookAlikeCharacter& found : Found) {
    // The substitution is compared without its position, so a caption with ß written as β in two
    // places names the pair once.
    if (std::find(distinct.begin(), distinct.end(), found.Substitution) == distinct.end()) {
      distinct.push_back(found.Substitution);
    }
  }
  return distinct;
}

// Lines of Items, each made by Text and ended by a full stop, at most kListedCaptions of
// them, then how many more there are.
template <typename TItem, typename TText>
std::string ListLines(const std::vector<TItem>& Items, TText Text) {
  // Each line brings its own leading line break, so a heading goes directly before the result. Of
  // 23 items, 20 are listed and "3 more captions too." follows; of 21, the last line is "1 more
  // caption too."
  std::string lines;
  const size_t listed = std::min(Items.size(), kListedCaptions);
  for (size_t i = 0; i < listed; ++i) lines += "\n" + Text(Items[i]) + ".";
  if (Items.size() > listed) {
    const size_t more = Items.size() - listed;
    lines +=
        "\n" + std::to_string(more) + (more == 1 ? " more caption too." : " more captions too.");
  }
  return lines;
}

// The captions are read from the nodes, not from the plan, so the text is right only while the
// nodes still hold From's bytes, before the change is applied.
std::string LookAlikeLines(const TCharsetChange& Change) {
  return ListLines(Change.LookAlikes, [&](const TCaptionLookAlikes& Caption) {
    return LookAlikesText(Caption, Change.From);
  });
}

}  // namespace

TCharsetChange PlanCharsetChange(TMenuTree& Tree, TCharset From, TCharset To) {
  TCharsetChange change;
  change.From = From;
  change.To = To;
  // The plan for an unchanged set is empty, which Exact and Allowed both accept.
  if (From == To) return change;
  for (TMenuTreeNode* node = Tree.Root(); node != nullptr; node = node->NextInPreOrder()) {
    TReencodedCaption encoded = ReencodeCaption(node->Caption(), From, To);
    // Only a caption the change cannot write as it stands is named, so only it is numbered.
    const int menuId =
        encoded.LookAlikes.empty() && encoded.Missing.empty() ? 0 : MenuIdOf(Tree, *node);
    if (!encoded.LookAlikes.empty()) {
      change.LookAlikes.push_back({node, menuId, Distinct(encoded.LookAlikes)});
    }
    // A short caption's bytes contain placeholders, so they must not reach Captions, from which
    // ApplyCharsetChange writes. The look-alikes were recorded before this test, so a caption can
    // be in both problem lists. One whose bytes come out the same is left out of Captions.
    if (!encoded.Missing.empty()) {
      change.Shortfalls.push_back({node, menuId, std::move(encoded.Missing)});
    } else if (encoded.Bytes != node->Caption()) {
      change.Captions.push_back({node, std::move(encoded.Bytes), node->Caption()});
    }
  }
  return change;
}

std::string CaptionName(const TMenuTreeNode& Node, int MenuId, TCharset Charset) {
  // The root has no row, so no MenuID; its caption is still text the user reads.
  if (Node.Parent() == nullptr)
    return "\"" + QuotedCaption(Node.Caption(), Charset) + "\" (the root)";
  return ItemLabel(Node, MenuId, Charset);
}

std::string ShortfallText(const TCaptionShortfall& Shortfall, TCharset From, TCharset To) {
  return CaptionName(*Shortfall.Node, Shortfall.MenuId, From) + ": " +
         MissingCharactersReason(Shortfall.Missing, From, To);
}

std::string LookAlikesText(const TCaptionLookAlikes& Caption, TCharset From) {
  std::string text = CaptionName(*Caption.Node, Caption.MenuId, From) + ": ";
  for (size_t i = 0; i < Caption.LookAlikes.size(); ++i) {
    if (i > 0) text += ", ";
    text += LookAlikeText(Caption.LookAlikes[i]);
  }
  return text;
}

// Expects a plan that Allowed has refused: without shortfalls, look-alikes are taken to be the
// cause. The limit of 20 captions holds for each list by itself, so a message with both can name
// 40.
std::string CharsetChangeRefusal(const TCharsetChange& Change) {
  std::string message;
  if (!Change.Shortfalls.empty()) {
    message = "The captions cannot keep their text" + OnDisplay(Change.To) + ":" +
              ListLines(Change.Shortfalls, [&](const TCaptionShortfall& Shortfall) {
                return ShortfallText(Shortfall, Change.From, Change.To);
              });
    if (!Change.LookAlikes.empty()) {
      message += "\nOthers keep it only with look-alikes:" + LookAlikeLines(Change);
    }
  } else {
    message = "The captions keep their text" + OnDisplay(Change.To) +
              " only with look-alikes, which were not chosen:" + LookAlikeLines(Change);
  }
  return message + "\nThe character set was not changed.";
}

std::string LookAlikeQuestion(const TCharsetChange& Change) {
  return "The captions keep their text" + OnDisplay(Change.To) +
         " only with look-alikes:" + LookAlikeLines(Change) +
         "\nWrite the look-alikes? Undo takes them back.";
}

void ApplyCharsetChange(TMenuDocument& Document, const TCharsetChange& Change,
                        TLookAlikeChoice Choice) {
  if (!Change.Allowed(Choice)) throw ECharsetChangeError(CharsetChangeRefusal(Change));
  // The bytes are written as planned, without a comparison with OldBytes, so a plan belongs to the
  // document it was made from and has to be applied before those captions change.
  for (const TCharsetChange::TCaption& caption : Change.Captions) {
    Document.Tree.SetCaption(caption.Node, caption.Bytes);
  }
  // The options are copied, altered and set as a whole, so that the others keep their values.
  TMenuOptions options = Document.Options;
  options.Charset = Change.To;
  Document.SetOptions(options);
}

// The old bytes are put back, not worked out again: a new plan would start from the β that was
// written and could not know it had been ß. Look-alikes and shortfalls stay empty, so the reversed
// change is allowed under either choice.
TCharsetChange Reversed(const TCharsetChange& Change) {
  TCharsetChange reversed;
  reversed.From = Change.To;
  reversed.To = Change.From;
  reversed.Captions.reserve(Change.Captions.size());
  for (auto caption = Change.Captions.rbegin(); caption != Change.Captions.rend(); ++caption) {
    reversed.Captions.push_back({caption->Node, caption->OldBytes, caption->Bytes});
  }
  return reversed;
}

void ChangeCharset(TMenuDocument& Document, TCharset To, TLookAlikeChoice Choice) {
  // Returns before the document is touched, so neither a caption nor the options are set again.
  if (Document.Options.Charset == To) return;
  ApplyCharsetChange(Document, PlanCharsetChange(Document.Tree, Document.Options.Charset, To),
                     Choice);
}

}  // namespace Model
