/*
 * Writes a catalog as PO text: the header as an entry with an empty msgid, then the other entries,
 * each after a blank line. WritePo puts an entry's comments, references and flags ahead of its
 * strings. AppendString lays out a keyword with its text over one or more lines, and AppendEscaped
 * writes the characters so that quotes, backslashes and control characters survive reading.
 */
#include "pofile/po_writer.h"

namespace PoFile {

namespace {

void AppendEscaped(std::string& Out, std::string_view Text) {
  static constexpr char kOctal[] = "01234567";
  for (const char c : Text) {
    switch (c) {
      case '\\':
        Out += "\\\\";
        break;
      case '"':
        Out += "\\\"";
        break;
      case '\n':
        Out += "\\n";
        break;
      case '\t':
        Out += "\\t";
        break;
      case '\r':
        Out += "\\r";
        break;
      case '\a':
        Out += "\\a";
        break;
      case '\b':
        Out += "\\b";
        break;
      case '\f':
        Out += "\\f";
        break;
      case '\v':
        Out += "\\v";
        break;
      default: {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters; as unsigned values they are 0x80 or more and are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
          Out += '\\';
          // Always three digits, so that a digit after it in the text is not read as part of the
          // escape: byte 0x1B before a 7 becomes \0337.
          Out += kOctal[byte >> 6];
          Out += kOctal[(byte >> 3) & 7];
          Out += kOctal[byte & 7];
        } else {
          Out += c;
        }
      }
    }
  }
}

// `Keyword "Text"`; a text with line feeds as `Keyword ""` and one line each, as msgcat writes
// it, so that the translator sees the lines as they are.
void AppendString(std::string& Out, std::string_view Keyword, std::string_view Text) {
  Out.append(Keyword).append(" \"");
  const size_t feed = Text.find('\n');
  // A line feed at the very end does not split the text: "a\n" stays on one line, while "a\nb"
  // takes an empty string and two more lines.
  if (feed == std::string_view::npos || feed + 1 == Text.size()) {
    AppendEscaped(Out, Text);
    Out += "\"\n";
    return;
  }
  Out += "\"\n";
  while (!Text.empty()) {
    const size_t end = Text.find('\n');
    // The line feed stays with the line it ends, so the pieces joined give Text again and no empty
    // piece follows a final feed.
    const size_t take = end == std::string_view::npos ? Text.size() : end + 1;
    Out += '"';
    AppendEscaped(Out, Text.substr(0, take));
    Out += "\"\n";
    Text.remove_prefix(take);
  }
}

}  // namespace

std::string WritePo(const TPoCatalog& Catalog) {
  std::string out;
  std::string header;
  for (const auto& [name, value] : Catalog.Header)
    header.append(name).append(": ").append(value) += '\n';
  // Written even when Header has no fields; the msgstr is then empty too.
  AppendString(out, "msgid", "");
  AppendString(out, "msgstr", header);
  for (const TPoEntry& entry : Catalog.Entries) {
    out += '\n';
    // A view, so cutting parts off the front leaves the entry's comment as it was.
    for (std::string_view comment : entry.Comments) {
      // A comment runs to the end of its line: one with line feeds takes a line for each part.
      for (size_t end; (end = comment.find('\n')) != std::string_view::npos;) {
        out.append("#. ").append(comment.substr(0, end)) += '\n';
        comment.remove_prefix(end + 1);
      }
      out.append("#. ").append(comment) += '\n';
    }
    if (!entry.References.empty()) {
      out += "#:";
      // Blanks separate the references, so each has to be a single word to be read back as one.
      for (const std::string& reference : entry.References) out.append(" ").append(reference);
      out += '\n';
    }
    if (!entry.Flags.empty()) {
      out += "#,";
      for (size_t i = 0; i < entry.Flags.size(); ++i) {
        out.append(i == 0 ? " " : ", ").append(entry.Flags[i]);
      }
      out += '\n';
    }
    // An empty context means the entry has none, so no msgctxt line is written for it.
    if (!entry.Context.empty()) AppendString(out, "msgctxt", entry.Context);
    AppendString(out, "msgid", entry.Id);
    AppendString(out, "msgstr", entry.Translation);
  }
  return out;
}

}  // namespace PoFile
