/*
 * Reads PO text line by line into a catalog and throws TPoError at the first line or entry it
 * refuses. ReadLine chooses by the first character or keyword, and field_ remembers which string
 * is open, so that a bare quoted line continues it. Comments, references and flags gather in
 * entry_ ahead of its keywords. Finish closes an entry at a blank line, a comment, the next entry
 * or the end of the text, checks it, and stores it as the header or as a catalog entry.
 */
#include "pofile/po_reader.h"

#include <map>
#include <utility>

#include "strtools/ascii_case.h"
#include "strtools/utf8.h"

namespace PoFile {

namespace {

using TLines = std::vector<std::string_view>;

// The lines are views into Text, which has to outlive them. Empty lines are kept so that line
// numbers stay right, but a final line feed adds none: "a\nb\n" gives two lines.
TLines SplitLines(std::string_view Text) {
  TLines lines;
  while (!Text.empty()) {
    const size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    Text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TrimLeft(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  return Text;
}

std::string_view Trim(std::string_view Text) {
  Text = TrimLeft(Text);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

int OctalDigit(char C) { return C >= '0' && C <= '7' ? C - '0' : -1; }

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The text of one quoted string in C escapes, the whole of Line after its keyword.
std::string ReadQuoted(std::string_view Line, size_t LineNumber) {
  Line = Trim(Line);
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (Line.size() < 2 || Line.front() != '"' || Line.back() != '"') {
    throw TPoError(LineNumber, "a string in double quotes was expected");
  }
  std::string text;
  for (size_t i = 1; i + 1 < Line.size(); ++i) {
    const char c = Line[i];
    if (c == '"') throw TPoError(LineNumber, "a double quote inside a string must be written \\\"");
    if (c != '\\') {
      text += c;
      continue;
    }
    // The character after this backslash is the closing quote: in "a\" the line has 4 characters
    // and the backslash is at 2, so nothing is left to escape.
    if (i + 2 >= Line.size()) throw TPoError(LineNumber, "a string ends in a backslash");
    const char e = Line[++i];
    switch (e) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'a':
        text += '\a';
        break;
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'v':
        text += '\v';
        break;
      case '\\':
      case '"':
      case '\'':
      case '?':
        text += e;
        break;
      case 'x': {
        int value = 0, digits = 0;
        // Takes two digits at most, so value fits a byte: \x414 gives the letter A and then a
        // plain 4. The bound on i keeps the closing quote out.
        while (digits < 2 && i + 2 < Line.size() && HexDigit(Line[i + 1]) >= 0) {
          value = value * 16 + HexDigit(Line[++i]);
          ++digits;
        }
        if (digits == 0) throw TPoError(LineNumber, "\\x is not followed by a hexadecimal digit");
        text += static_cast<char>(value);
        break;
      }
      default: {
        if (OctalDigit(e) < 0) {
          throw TPoError(LineNumber, std::string("unknown escape \\") + e + " in a string");
        }
        int value = OctalDigit(e);
        // e was the first digit, so up to two more follow: \101 gives 1 * 64 + 0 * 8 + 1 = 65, the
        // letter A.
        for (int digits = 1; digits < 3 && i + 2 < Line.size() && OctalDigit(Line[i + 1]) >= 0;
             ++digits) {
          value = value * 8 + OctalDigit(Line[++i]);
        }
        // Three octal digits can exceed a byte: \377 is 255 and passes, \400 is 256 and is
        // refused.
        if (value > 0xFF) throw TPoError(LineNumber, "an octal escape beyond \\377 in a string");
        text += static_cast<char>(value);
      }
    }
  }
  return text;
}

// Splits "#," flags: "fuzzy, c-format" -> {"fuzzy", "c-format"}.
void AddFlags(std::vector<std::string>& Flags, std::string_view Text) {
  while (!Text.empty()) {
    const size_t comma = Text.find(',');
    const std::string_view flag = Trim(Text.substr(0, comma));
    // Empty pieces, as between two commas in a row, add no flag.
    if (!flag.empty()) Flags.emplace_back(flag);
    if (comma == std::string_view::npos) break;
    Text.remove_prefix(comma + 1);
  }
}

void AddReferences(std::vector<std::string>& References, std::string_view Text) {
  // With the trailing blanks gone, a word follows every run of blanks found below, so no empty
  // reference is added.
  Text = Trim(Text);
  while (!Text.empty()) {
    const size_t space = Text.find_first_of(" \t");
    References.emplace_back(Text.substr(0, space));
    if (space == std::string_view::npos) break;
    Text = TrimLeft(Text.substr(space));
  }
}

// The header's "Name: value" lines.
std::vector<std::pair<std::string, std::string>> HeaderFields(std::string_view Text) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const std::string_view line : SplitLines(Text)) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // Only the first colon separates, so a value may hold colons of its own.
    fields.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return fields;
}

// Refuses a header that names a character set other than UTF-8 (or ASCII, its subset): its
// bytes would be read as the wrong letters.
void CheckCharset(const TPoCatalog& Catalog, size_t Line) {
  // An absent field comes back empty and then passes, like a Content-Type that names no charset.
  // Lower case makes the comparisons below independent of letter case.
  const std::string type = StrTools::ToLowerAscii(Catalog.HeaderField("Content-Type"));
  const size_t at = type.find("charset=");
  if (at == std::string::npos) return;
  // Skips the 8 characters of "charset=" and takes all that follows: "text/plain; charset=UTF-8"
  // gives "utf-8".
  const std::string charset(Trim(std::string_view(type).substr(at + 8)));
  // "CHARSET" is the placeholder of a catalog nobody has saved yet.
  if (charset == "utf-8" || charset == "utf8" || charset == "ascii" || charset == "us-ascii" ||
      charset == "charset") {
    return;
  }
  throw TPoError(Line, "the catalog is in " + charset + "; save it as UTF-8");
}

enum class TField { None, Context, Id, Translation };

class TReader {
 public:
  TPoCatalog Read(std::string_view Text) {
    const TLines lines = SplitLines(Text);
    for (size_t i = 0; i < lines.size(); ++i) ReadLine(lines[i], i + 1);
    // The last entry may have no blank line after it, so the end of the text closes it.
    Finish(lines.size() + 1);
    // The catalog is moved out, so a reader serves for one text; ReadPo makes a new one for each
    // call.
    return std::move(catalog_);
  }

 private:
  void ReadLine(std::string_view Line, size_t Number) {
    const std::string_view text = TrimLeft(Line);
    if (text.empty()) return Finish(Number);
    if (text.front() == '"') {
      if (field_ == TField::None)
        throw TPoError(Number, "a string without msgid or msgstr before it");
      Field() += ReadQuoted(text, Number);
      return;
    }
    if (text.front() == '#') return ReadComment(text, Number);
    // A quote ends the keyword too, so msgid"text" without a blank is read, and the quote stays at
    // the front of rest.
    const size_t space = text.find_first_of(" \t\"");
    const std::string_view keyword = text.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : text.substr(space);
    if (keyword == "msgctxt") {
      Finish(Number);
      Start(TField::Context, Number);
    } else if (keyword == "msgid") {
      // A msgctxt just read belongs to this msgid, so its entry stays open. Otherwise the entry
      // before ends here, with or without a blank line between them.
      if (field_ != TField::Context) Finish(Number);
      Start(TField::Id, Number);
      entry_.Line = Number;
    } else if (keyword == "msgstr") {
      // This also refuses a second msgstr, as field_ is then Translation.
      if (field_ != TField::Id) throw TPoError(Number, "msgstr without a msgid before it");
      Start(TField::Translation, Number);
    } else if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0) {
      throw TPoError(Number, "plural forms are not used in menu captions");
    } else {
      throw TPoError(Number, "unknown keyword \"" + std::string(keyword) + "\"");
    }
    Field() = ReadQuoted(rest, Number);
  }

  void ReadComment(std::string_view Text, size_t Number) {
    // A comment may stand before an entry or after its msgstr, but not between its keywords.
    if (field_ == TField::Id || field_ == TField::Context) {
      throw TPoError(Number, "the entry at line " + std::to_string(entry_.Line) + " has no msgstr");
    }
    // Closes the entry before first, so that the comment goes to the next one.
    Finish(Number);
    const char kind = Text.size() > 1 ? Text[1] : ' ';
    const std::string_view rest = Text.size() > 2 ? Text.substr(2) : "";
    if (kind == '.') {
      // Drops just one blank after "#.", so further indentation stays part of the comment.
      entry_.Comments.emplace_back(rest.empty() ? rest : rest.substr(rest.front() == ' ' ? 1 : 0));
    } else if (kind == ':') {
      AddReferences(entry_.References, rest);
    } else if (kind == ',') {
      AddFlags(entry_.Flags, rest);
    }
    // Translator comments ("# "), previous texts ("#|") and obsolete entries ("#~") are the
    // translator's: nothing of the menu comes from them.
  }

  void Start(TField Field, size_t Number) {
    field_ = Field;
    // Later keywords of the same entry leave startLine_ at the first one.
    if (!started_) {
      started_ = true;
      startLine_ = Number;
    }
  }

  std::string& Field() {
    switch (field_) {
      case TField::Context:
        return entry_.Context;
      case TField::Id:
        return entry_.Id;
      default:
        return entry_.Translation;
    }
  }

  // Ends the entry being read, at the blank line or keyword of line Number.
  void Finish(size_t Number) {
    // Comments alone do not start an entry. They stay in entry_ for the next keyword, even across
    // a blank line.
    if (!started_) return;
    if (field_ != TField::Translation) {
      // entry_.Line is 0 until a msgid is read, so an entry with only a msgctxt is reported at
      // startLine_.
      throw TPoError(entry_.Line ? entry_.Line : startLine_, "the entry has no msgstr");
    }
    // Checked once the texts are whole, because escapes and continued strings can split a letter:
    // \303\274 is one letter written as two bytes.
    for (const std::string* text : {&entry_.Context, &entry_.Id, &entry_.Translation}) {
      if (!StrTools::IsValidUtf8(*text)) {
        throw TPoError(entry_.Line, "the entry holds bytes that are not UTF-8");
      }
    }
    // An empty msgid with a context is an ordinary entry; only one without a context is the
    // header.
    if (entry_.Id.empty() && entry_.Context.empty()) {
      // Lines count from 1, so 0 means that no header has been read.
      if (headerLine_) throw TPoError(entry_.Line, "a second header entry");
      headerLine_ = entry_.Line;
      // Has to come before CheckCharset, which looks the field up in catalog_.
      catalog_.Header = HeaderFields(entry_.Translation);
      CheckCharset(catalog_, entry_.Line);
    } else {
      // The context is part of the key, so one msgid may appear under several contexts. For a
      // duplicate, emplace keeps the first line, which the message names.
      const auto [at, added] =
          firstLine_.emplace(std::make_pair(entry_.Context, entry_.Id), entry_.Line);
      if (!added) {
        throw TPoError(entry_.Line, "msgid \"" + entry_.Id + "\" is listed twice (first at line " +
                                        std::to_string(at->second) + ")");
      }
      catalog_.Entries.push_back(std::move(entry_));
    }
    (void)Number;
    // Clears what the move left behind and sets Line back to 0, which the check for a missing
    // msgstr relies on.
    entry_ = TPoEntry();
    field_ = TField::None;
    started_ = false;
  }

  TPoCatalog catalog_;
  TPoEntry entry_;
  TField field_ = TField::None;
  bool started_ = false;  // a keyword of entry_ has been read
  size_t startLine_ = 0;
  size_t headerLine_ = 0;
  std::map<std::pair<std::string, std::string>, size_t> firstLine_;
};

}  // namespace

TPoCatalog ReadPo(std::string_view Text) { return TReader().Read(Text); }

}  // namespace PoFile
