#pragma once
// A gettext PO catalog, the file translators' tools open: a header of fields, then one entry
// per source text (msgid) with its translation (msgstr), and the comments, references and
// flags that tell the translator where the text is used and how long it may be.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PoFile {

struct TPoEntry {
  std::vector<std::string> Comments;    // "#." lines: notes the program writes for the translator
  std::vector<std::string> References;  // "#:" words: where the text is used, "file:line"
  std::vector<std::string> Flags;       // "#," flags: "fuzzy", "caption-width:16"
  std::string Context;                  // msgctxt; empty when the entry has none
  std::string Id;                       // msgid, UTF-8
  std::string Translation;              // msgstr, UTF-8; empty while untranslated
  size_t Line = 0;                      // the line of its msgid, in a catalog read from a file

  bool HasFlag(std::string_view Flag) const;
};

struct TPoCatalog {
  // The header's fields in order, such as {"Language", "de"}: the msgstr of the empty msgid.
  std::vector<std::pair<std::string, std::string>> Header;
  std::vector<TPoEntry> Entries;

  // The value of the header field Name (compared without letter case), or "" when absent.
  std::string HeaderField(std::string_view Name) const;
};

// A catalog that cannot be read, at its line (1-based).
class TPoError : public std::runtime_error {
 public:
  TPoError(size_t Line, const std::string& Message) : std::runtime_error(Message), line_(Line) {}
  size_t Line() const { return line_; }

 private:
  size_t line_;
};

}  // namespace PoFile
