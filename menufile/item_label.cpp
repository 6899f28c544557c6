/*
 * Builds the text by which messages name an item: ItemLabel quotes the caption as
 * CaptionForMessage escapes it and adds the MenuID its caller supplies.
 */
#include "menufile/item_label.h"

#include "model/caption_text.h"
#include "strtools/hex_digits.h"

namespace MenuFile {

std::string CaptionForMessage(std::string_view Bytes, Model::TCharset Charset) {
  // The loop indexes this by byte position, so decoding must give exactly one character per
  // caption byte.
  const std::u32string shown = Model::DecodeCaption(Bytes, Charset);
  std::string text;
  text.reserve(Bytes.size());
  for (size_t i = 0; i < Bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Bytes[i]);
    if (!Model::ShowsKnownCharacter(byte, Charset)) {
      text += "\\x" + StrTools::HexByte(byte).substr(2);
    } else if (shown[i] == U'\\') {
      text += "\\\\";
    } else {
      Model::AppendUtf8(text, shown[i]);
    }
  }
  return text;
}

std::string ItemLabel(const Model::TMenuTreeNode& Node, int MenuID, Model::TCharset Charset) {
  return "\"" + CaptionForMessage(Node.Caption(), Charset) + "\" (MenuID " +
         std::to_string(MenuID) + ")";
}

}  // namespace MenuFile
