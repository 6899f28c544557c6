/*
 * Joins the quoted caption and the caller's MenuID, which it does not check against Node.
 */
#include "model/item_label.h"

#include "model/shown_text.h"

namespace Model {

std::string ItemLabel(const TMenuTreeNode& Node, int MenuID, TCharset Charset) {
  return "\"" + QuotedCaption(Node.Caption(), Charset) + "\" (MenuID " + std::to_string(MenuID) +
         ")";
}

}  // namespace Model
