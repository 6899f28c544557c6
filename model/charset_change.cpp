#include "model/charset_change.h"

#include <algorithm>

namespace Model {

namespace {

// The most shortfalls a refusal names one by one.
constexpr size_t kListedShortfalls = 20;

}  // namespace

TCharsetChange PlanCharsetChange(TMenuTree& Tree, TCharset From, TCharset To) {
  TCharsetChange change;
  change.From = From;
  change.To = To;
  if (From == To) return change;
  int index = 0;
  for (TMenuTreeNode* node = Tree.Root(); node != nullptr; node = node->NextInPreOrder(), ++index) {
    TEncodedCaption encoded = ReencodeCaption(node->Caption(), From, To);
    if (!encoded.Complete()) {
      change.Shortfalls.push_back({node, index, std::move(encoded.Missing)});
    } else if (encoded.Bytes != node->Caption()) {
      change.Captions.push_back({node, std::move(encoded.Bytes), node->Caption()});
    }
  }
  return change;
}

std::string ShortfallText(const TCaptionShortfall& Shortfall, TCharset From, TCharset To) {
  return "\"" + DecodeCaptionUtf8(Shortfall.Node->Caption(), From) + "\" (ID " +
         std::to_string(Shortfall.AbsoluteIndex) +
         "): " + MissingCharactersReason(Shortfall.Missing, To);
}

std::string CharsetChangeRefusal(const TCharsetChange& Change) {
  std::string message = "The captions cannot keep their text on an " +
                        std::string(CharsetName(Change.To)) + " display:";
  if (Change.To == TCharset::Latin1) message = "The captions cannot keep their text in Latin-1:";
  const size_t listed = std::min(Change.Shortfalls.size(), kListedShortfalls);
  for (size_t i = 0; i < listed; ++i) {
    message += "\n" + ShortfallText(Change.Shortfalls[i], Change.From, Change.To) + ".";
  }
  if (Change.Shortfalls.size() > listed) {
    const size_t more = Change.Shortfalls.size() - listed;
    message +=
        "\n" + std::to_string(more) + (more == 1 ? " more caption too." : " more captions too.");
  }
  return message + "\nThe character set was not changed.";
}

void ApplyCharsetChange(TMenuDocument& Document, const TCharsetChange& Change) {
  for (const TCharsetChange::TCaption& caption : Change.Captions) {
    Document.Tree.SetCaption(caption.Node, caption.Bytes);
  }
  TOptionTreeNode options = Document.Options;
  options.Charset = Change.To;
  Document.SetOptions(options);
}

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

void ChangeCharset(TMenuDocument& Document, TCharset To) {
  const TCharsetChange change = PlanCharsetChange(Document.Tree, Document.Options.Charset, To);
  if (!change.Complete()) throw ECharsetChangeError(CharsetChangeRefusal(change));
  if (Document.Options.Charset == To) return;
  ApplyCharsetChange(Document, change);
}

}  // namespace Model
