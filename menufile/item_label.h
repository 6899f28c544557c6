#pragma once
// How a message names an item: by the text its caption shows and by the number the header's
// row comment gives it (ID:n), its MenuID, so that a reader of the file finds the row.

#include <string>
#include <string_view>

#include "model/lcd_charset.h"
#include "model/menu_tree_node.h"

namespace MenuFile {

// Caption bytes as a message quotes them, in UTF-8: each byte as the character Charset's
// display shows for it, and "\xNN" for a byte that shows no known character (a control code,
// a user-defined character, a code nobody can tell). A backslash is written "\\", so an escape
// is never mistaken for text.
std::string CaptionForMessage(std::string_view Bytes, Model::TCharset Charset);

// "\"<caption>\" (MenuID <MenuID>)", the caption as CaptionForMessage writes it.
std::string ItemLabel(const Model::TMenuTreeNode& Node, int MenuID, Model::TCharset Charset);

}  // namespace MenuFile
