#pragma once
// The value table's lines in the menu file: the record comments the reader takes the values
// back from, and the texts inside them.

#include <string>
#include <string_view>
#include <vector>

#include "menufile/value_table.h"
#include "model/menu_dialect.h"

namespace MenuFile {

// What opens a value record's comment, and the table's head comment.
constexpr std::string_view kValueMarker = "/*VALUE ";
constexpr std::string_view kValueHeadMarker = "/*VALUES ";
// The record comment's words.
constexpr std::string_view kValueIdField = "ID:";
constexpr std::string_view kNumberWord = "NUMBER";
constexpr std::string_view kChoiceWord = "CHOICE";
constexpr std::string_view kCheckWord = "CHECK";
constexpr std::string_view kRadioWord = "RADIO";
constexpr std::string_view kKeptWord = "KEPT";
// A radio item kept because another item of its group is.
constexpr std::string_view kKeptWithGroupWord = "KEPT WITH ITS GROUP";

// Appends Text between double quotes for a comment: a double quote and a backslash escaped with
// a backslash, and every byte outside printable ASCII, "/" and "*" as a three-digit octal
// escape, so the text can neither end the comment nor open another one, nor spell a marker
// the reader looks for.
void AppendCommentText(std::string& Out, std::string_view Text);

// Appends the value table's lines for Table (not empty) in Dialect: its #defines, the engine's
// hook, the callbacks' declarations when something is kept, MenuValue and MenuValueRam.
void AppendValueLines(std::string& Out, const TValueTable& Table, Model::TMenuDialect Dialect,
                      std::string_view LineEnd);

}  // namespace MenuFile
