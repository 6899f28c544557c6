#pragma once
// A change of the display's character set that keeps what the captions say: every caption is
// written anew with the codes of the new set (by CodeMap), all or nothing. A caption that
// would lose a character refuses the change; one that keeps its text only with look-alikes
// (ß written as β) is changed only when the user chooses so, and is then told.

#include <stdexcept>
#include <string>
#include <vector>

#include "model/charset_mapping.h"
#include "model/menu_document.h"

namespace Model {

// A caption whose text the new character set cannot write.
struct TCaptionShortfall {
  TMenuTreeNode* Node;
  int MenuId;  // the number the file gives its row (0 for the root)
  std::vector<TMissingCharacter> Missing;
};

// A caption the new character set writes only with look-alikes.
struct TCaptionLookAlikes {
  TMenuTreeNode* Node;
  int MenuId;
  std::vector<TLookAlike> LookAlikes;  // each once, in the order of the text
};

// Whether a change may write look-alikes: only when the user said so.
enum class TLookAlikeChoice { Refuse, Substitute };

struct TCharsetChange {
  TCharset From = TCharset::Latin1;
  TCharset To = TCharset::Latin1;
  // The captions whose bytes change, with their new bytes (look-alikes written) and the ones
  // they replace, in pre-order. A caption that would lose a character is not among them.
  struct TCaption {
    TMenuTreeNode* Node;
    std::string Bytes;
    std::string OldBytes;
  };
  std::vector<TCaption> Captions;
  // The captions To cannot write, in pre-order.
  std::vector<TCaptionShortfall> Shortfalls;
  // The captions To writes only with look-alikes, in pre-order (some may be short as well).
  std::vector<TCaptionLookAlikes> LookAlikes;

  // Whether every caption keeps its text exactly.
  bool Exact() const { return Shortfalls.empty() && LookAlikes.empty(); }
  // Whether the change may go ahead: nothing lost, and look-alikes only when chosen.
  bool Allowed(TLookAlikeChoice Choice) const {
    return Shortfalls.empty() && (LookAlikes.empty() || Choice == TLookAlikeChoice::Substitute);
  }
};

// What changing Tree's captions from From to To would do; changes nothing, but hands out
// Tree's nodes for the change to write. Every caption counts, the root's too: it is text the
// user reads, though no table holds it.
TCharsetChange PlanCharsetChange(TMenuTree& Tree, TCharset From, TCharset To);

// "\"Größe\" (MenuID 2)": the item as every message names it (ItemLabel), the caption as
// Charset shows it; the root, which has no row, as "\"Menu\" (the root)".
std::string CaptionName(const TMenuTreeNode& Node, int MenuId, TCharset Charset);

// "<caption as From shows it> (MenuID n): ß is not on an HD44780-A00 display", in UTF-8.
std::string ShortfallText(const TCaptionShortfall& Shortfall, TCharset From, TCharset To);

// "<caption as From shows it> (MenuID n): ß → β, ° → ﾟ", in UTF-8.
std::string LookAlikesText(const TCaptionLookAlikes& Caption, TCharset From);

// Raised when a change of character set would lose characters, or write look-alikes the user
// did not choose; the message lists them.
class ECharsetChangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message that refuses Change: the first shortfalls and look-alikes, then how many more
// there are.
std::string CharsetChangeRefusal(const TCharsetChange& Change);

// The question that offers a Change whose only fault is its look-alikes: it lists them and
// asks whether to write them.
std::string LookAlikeQuestion(const TCharsetChange& Change);

// Writes Change into Document, if Change.Allowed(Choice): the new bytes of its captions, then
// To as the character set. Otherwise ECharsetChangeError, and nothing changes.
void ApplyCharsetChange(TMenuDocument& Document, const TCharsetChange& Change,
                        TLookAlikeChoice Choice);

// The change that takes an applied Change back: the old bytes, and From again.
TCharsetChange Reversed(const TCharsetChange& Change);

// Re-encodes every caption of Document for To and makes To its character set. A caption that
// To cannot write, or writes only with look-alikes when Choice refuses them, refuses the whole
// change with ECharsetChangeError, leaving the document as it was: bytes cannot hold a
// character the display lacks, and a stand-in chosen silently would change the text without
// a trace.
void ChangeCharset(TMenuDocument& Document, TCharset To, TLookAlikeChoice Choice);

}  // namespace Model
