#pragma once
// A change of the display's character set that keeps what the captions say: every caption is
// written anew with the codes of the new ROM, all or nothing.

#include <stdexcept>
#include <string>
#include <vector>

#include "model/caption_text.h"
#include "model/menu_document.h"

namespace Model {

// A caption whose text the new character set cannot write.
struct TCaptionShortfall {
  TMenuTreeNode* Node;
  int AbsoluteIndex;  // the item's ID as the property editor shows it
  std::vector<TMissingCharacter> Missing;
};

struct TCharsetChange {
  TCharset From = TCharset::Latin1;
  TCharset To = TCharset::Latin1;
  // The captions whose bytes change, with their new bytes and the ones they replace, in
  // pre-order.
  struct TCaption {
    TMenuTreeNode* Node;
    std::string Bytes;
    std::string OldBytes;
  };
  std::vector<TCaption> Captions;
  // The captions To cannot write, in pre-order; the change is whole only when there are none.
  std::vector<TCaptionShortfall> Shortfalls;

  bool Complete() const { return Shortfalls.empty(); }
};

// What changing Tree's captions from From to To would do; changes nothing, but hands out
// Tree's nodes for the change to write. Every caption counts, the root's too: it is text the
// user reads, though no table holds it.
TCharsetChange PlanCharsetChange(TMenuTree& Tree, TCharset From, TCharset To);

// "<caption as From shows it> (ID n): ß is not on an HD44780-A00 display", in UTF-8.
std::string ShortfallText(const TCaptionShortfall& Shortfall, TCharset From, TCharset To);

// Raised when a change of character set would lose characters; the message lists them.
class ECharsetChangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message that refuses Change: the first shortfalls, then how many more there are.
std::string CharsetChangeRefusal(const TCharsetChange& Change);

// Writes a complete Change into Document: the new bytes of its captions, then To as the
// character set.
void ApplyCharsetChange(TMenuDocument& Document, const TCharsetChange& Change);

// The change that takes a complete Change back: the old bytes, and From again.
TCharsetChange Reversed(const TCharsetChange& Change);

// Re-encodes every caption of Document for To and makes To its character set. A caption that
// To cannot write refuses the whole change with ECharsetChangeError, leaving the document as it
// was: bytes cannot hold a character the display lacks, and a stand-in would lose the text
// without a trace.
void ChangeCharset(TMenuDocument& Document, TCharset To);

}  // namespace Model
