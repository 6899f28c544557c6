#pragma once
// How a message names an item: by the text its caption shows and by the number the header's
// row comment gives it (ID:n), its MenuID, so that a reader of the file finds the row.

#include <string>

#include "model/lcd_charset.h"
#include "model/menu_tree_node.h"

namespace Model {

// "\"<caption>\" (MenuID <MenuID>)", the caption as QuotedCaption writes it.
std::string ItemLabel(const TMenuTreeNode& Node, int MenuID, TCharset Charset);

}  // namespace Model
