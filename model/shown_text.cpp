#include "model/shown_text.h"

#include "model/caption_text.h"
#include "model/charset_table.h"
#include "strtools/escaped_text.h"

namespace Model {

void AppendShownText(std::string& Out, std::string_view Bytes, TCharset Charset) {
  const TCharsetTable& table = CharsetTable(Charset);
  for (const char byte : Bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (table.Kinds[code] == TCodeKind::Character) {
      AppendUtf8(Out, table.Characters[code]);
    } else {
      StrTools::AppendByteEscape(Out, code);
    }
  }
}

std::string ShownText(std::string_view Bytes, TCharset Charset) {
  std::string text;
  text.reserve(Bytes.size());
  AppendShownText(text, Bytes, Charset);
  return text;
}

}  // namespace Model
