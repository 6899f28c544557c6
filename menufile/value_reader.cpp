/*
 * Reads an item's value back from the comment in front of its record; the numbers behind the
 * comment are not looked at. ReadValueRecord cuts out the text between the marker and the
 * comment's end, and Fields splits it at the commas outside quotes. The ID and the kind stand at
 * fixed places, the kind decides which sort of value is set up, and the remaining fields fill it
 * in by key. Quoted texts go through Unquoted and numbers through Integer, and both throw on bad
 * input.
 */
#include "menufile/value_reader.h"

#include <vector>

#include "menufile/caption_escape.h"
#include "menufile/menu_file_error.h"
#include "menufile/menu_format.h"
#include "menufile/value_lines.h"
#include "model/read_bounds.h"
#include "strtools/strict_int.h"
#include "strtools/text_view.h"

namespace MenuFile {

namespace {

using namespace StrTools::View;

// The comment's fields, split at commas outside double quotes, blanks trimmed.
std::vector<std::string_view> Fields(std::string_view Text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  bool quoted = false;
  // The extra pass at i == Text.size() stores the last field, which has no comma behind it.
  for (size_t i = 0; i <= Text.size(); ++i) {
    if (i < Text.size()) {
      // Steps over the escaped character, so that a \" inside a text does not end the quotes.
      if (quoted && Text[i] == '\\') {
        ++i;
        continue;
      }
      if (Text[i] == '"') quoted = !quoted;
      if (quoted || Text[i] != ',') continue;
    }
    fields.push_back(TrimBlanks(Text.substr(start, i - start)));
    start = i + 1;
  }
  return fields;
}

// The text of a field that is one quoted text, its escapes turned back.
std::string Unquoted(std::string_view Field) {
  // The length test also rejects a lone quote, which would be both front and back and make the
  // size below wrap.
  if (Field.size() < 2 || Field.front() != '"' || Field.back() != '"') {
    throw EMenuFileError("A value's text must stand between double quotes: " +
                         std::string(Field.substr(0, 40)));
  }
  std::string text = UnescapeCaption(Field.substr(1, Field.size() - 2));
  Model::CheckReadText("value text", text);
  return text;
}

int32_t Integer(std::string_view Text) { return StrTools::StrToInt(std::string(Text)); }

}  // namespace

TReadValue ReadValueRecord(std::string_view Line) {
  const size_t at = FindNoCase(Line, kValueMarker);
  // The sum wraps when the marker is missing, but the result is not used: at is tested before the
  // fields are cut.
  const size_t from = at + kValueMarker.size();
  const size_t end = Line.find(kCommentEnd, from);
  if (at == npos || end == npos) throw EMenuFileError("A value's comment is not closed.");
  const std::vector<std::string_view> fields = Fields(Line.substr(from, end - from));
  TReadValue read;
  if (fields.size() < 2 || BeforeFirst(":", fields[0]) != "ID") {
    throw EMenuFileError("A value's comment begins with ID: and its kind.");
  }
  read.MenuID = Integer(AfterFirst(":", fields[0]));
  const std::string_view kind = fields[1];
  Model::TItemValue& value = read.Value;
  if (kind == kNumberWord) {
    // These are starting values; a field missing from the comment leaves its own in place.
    value = Model::NumberValue(0, 0, 1, 0);
  } else if (kind == kChoiceWord) {
    value = Model::ChoiceValue({});
  } else if (kind != kCheckWord && kind != kRadioWord) {
    throw EMenuFileError("'" + std::string(kind.substr(0, 40)) + "' is not a kind of value.");
  }
  // True while captions may follow. In CHOICES:"a,b","c" the first caption shares its field with
  // the key, and "c" is a field of its own without one.
  bool inChoices = false;
  for (size_t i = 2; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    if (inChoices && !field.empty() && field.front() == '"') {
      if (value.Choices.size() >= Model::kMostChoices) {
        throw EMenuFileError("A choice offers at most " + std::to_string(Model::kMostChoices) +
                             " captions.");
      }
      value.Choices.push_back(Unquoted(field));
      continue;
    }
    // Any field that does not open with a quote ends the run of captions, so a stray quoted field
    // later is rejected as unknown.
    inChoices = false;
    if (field == kKeptWord) {
      read.Kept = true;
      continue;
    }
    // Accepted without setting Kept: another item of the group carries the flag, and TValueTable
    // works out the rest from it.
    if (field == kKeptWithGroupWord) continue;
    // Split at the first colon only, so UNIT:"a:b" gives the key UNIT and keeps the colon in the
    // text.
    const std::string_view key = BeforeFirst(":", field);
    const std::string_view text = AfterFirst(":", field);
    if (key == "MIN") {
      value.Minimum = Integer(text);
    } else if (key == "MAX") {
      value.Maximum = Integer(text);
    } else if (key == "STEP") {
      value.Step = Integer(text);
    } else if (key == "DECIMALS") {
      value.Decimals = Integer(text);
    } else if (key == "DEFAULT") {
      (kind == kChoiceWord ? value.DefaultChoice : value.Default) = Integer(text);
    } else if (key == "UNIT") {
      value.Unit = Unquoted(text);
    } else if (key == "CHOICES") {
      value.Choices.push_back(Unquoted(text));
      inChoices = true;
    } else {
      throw EMenuFileError("'" + std::string(field.substr(0, 40)) +
                           "' is no part of a value's comment.");
    }
  }
  return read;
}

}  // namespace MenuFile
