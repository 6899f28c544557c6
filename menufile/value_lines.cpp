/*
 * Writes a value table as source text for the menu file: #defines, the MenuValue array with a
 * comment on every record, and the RAM array. AppendValueLines drives it, taking the head and
 * record numbers from Table.Bytes() and the comments from the records themselves. The two run side
 * by side, so the record order and the byte counts here must match what Bytes() produces.
 * ReadValueRecord parses the record comments, which ties their words and field order to it.
 */
#include "menufile/value_lines.h"

#include "menufile/decimal_text.h"
#include "menufile/menu_format.h"
#include "menufile/standard_c_caption.h"
#include "strtools/hex_digits.h"

namespace MenuFile {

namespace {

// Three digits are written even for small values, so a digit that follows in the text cannot be
// taken for part of the escape. Byte 42, the "*", becomes \052.
void AppendOctal(std::string& Out, unsigned char Byte) {
  Out += '\\';
  Out += static_cast<char>('0' + (Byte >> 6));
  Out += static_cast<char>('0' + ((Byte >> 3) & 7));
  Out += static_cast<char>('0' + (Byte & 7));
}

// "0x5A3C": four digits in capitals.
std::string HexWord(unsigned Value) {
  const std::string high = StrTools::HexByte(static_cast<unsigned char>((Value >> 8) & 0xFF));
  const std::string low = StrTools::HexByte(static_cast<unsigned char>(Value & 0xFF));
  // Both halves come with a "0x" in front, and the second one is dropped: "0x5A" and "0x3C" give
  // "0x5A3C".
  return high + low.substr(2);
}

void AppendByte(std::string& Out, unsigned Byte) {
  AppendDecimal(Out, static_cast<long long>(Byte & 0xFF));
  Out += ',';
}

// The record's comment: what the reader takes the item's value back from.
void AppendRecordComment(std::string& Out, const TValueRecord& Record) {
  // The reader expects the ID as the first field and the kind word as the second; the later fields
  // are recognized by their keys.
  Out += kValueMarker;
  Out += kValueIdField;
  AppendTwoDigitField(Out, Record.MenuID);
  const Model::TMenuTreeNode& node = *Record.Row->Node;
  if (Record.Kind == TValueRecord::Number) {
    Out.append(", ").append(kNumberWord).append(", MIN:");
    AppendDecimal(Out, Record.Minimum);
    Out += ", MAX:";
    AppendDecimal(Out, Record.Maximum);
    Out += ", STEP:";
    AppendDecimal(Out, Record.Step);
    Out += ", DEFAULT:";
    AppendDecimal(Out, Record.Default);
    Out += ", DECIMALS:";
    AppendDecimal(Out, Record.Decimals);
    Out += ", UNIT:";
    // A number's record holds exactly one text, its unit, even when that is empty, so front() is
    // valid here.
    AppendCommentText(Out, Record.Texts.front());
  } else if (Record.Kind == TValueRecord::Choice) {
    Out.append(", ").append(kChoiceWord).append(", DEFAULT:");
    AppendDecimal(Out, Record.Default);
    Out += ", CHOICES:";
    for (size_t i = 0; i < Record.Texts.size(); ++i) {
      if (i > 0) Out += ',';
      AppendCommentText(Out, Record.Texts[i]);
    }
  } else {
    Out.append(", ").append(Record.Row->Kind == KindValue("MENU_CHECK") ? kCheckWord : kRadioWord);
  }
  // Record.Kept is also true for a radio item kept only for its group. The node's own flag picks
  // the wording, so that the reader marks as kept only the items that are so themselves.
  if (Record.Kept) Out.append(", ").append(node.Kept() ? kKeptWord : kKeptWithGroupWord);
  Out += "*/ ";
}

}  // namespace

void AppendCommentText(std::string& Out, std::string_view Text) {
  Out += '"';
  for (const char c : Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      Out += '\\';
      Out += c;
    } else if (byte < 0x20 || byte >= 0x7F || c == '/' || c == '*') {
      AppendOctal(Out, byte);
    } else {
      Out += c;
    }
  }
  Out += '"';
}

void AppendValueLines(std::string& Out, const TValueTable& Table, Model::TMenuDialect Dialect,
                      std::string_view LineEnd) {
  const bool standardC = Dialect == Model::TMenuDialect::StandardC;
  const bool kept = Table.ImageBytes() > 0;
  const auto line = [&](std::string_view Text) { Out.append(Text).append(LineEnd); };
  const auto define = [&](std::string_view Name, const std::string& Value) {
    Out.append("#define ").append(Name).append(" ").append(Value).append(LineEnd);
  };
  define("MENU_VALUE_COUNT", std::to_string(Table.Records().size()));
  define("MENU_VALUE_RAM", std::to_string(Table.RamBytes()));
  define("MENU_KEPT_BYTES", std::to_string(Table.ImageBytes()));
  define("MENU_KEPT_LAYOUT", HexWord(Table.LayoutNumber()));
  // The engine handles values once QMENU_VALUES is 1; the tables' description takes them.
  line("#ifndef QMENU_VALUES");
  line("#define QMENU_VALUES 1");
  line("#endif");
  // Drops any earlier definition, so that the one below can differ from it without a clash.
  line("#undef MENU_VALUES");
  // Without kept items the two callbacks become 0, which leaves the list at six entries in both
  // cases.
  line(kept
           ? "#define MENU_VALUES MenuValue, MenuValueRam, LoadMenuValues, SaveMenuValues, "
             "MENU_VALUE_COUNT, MENU_VALUE_RAM"
           : "#define MENU_VALUES MenuValue, MenuValueRam, 0, 0, MENU_VALUE_COUNT, MENU_VALUE_RAM");
  if (kept) {
    line("void LoadMenuValues(unsigned char *Image);");
    line("void SaveMenuValues(const unsigned char *Image);");
  }
  line("");
  if (standardC) {
    line("extern MENU_FLASH unsigned char MenuValue[];");
    line("extern unsigned char MenuValueRam[];");
    line("");
    line(kDefineTablesStart);
  }
  line(standardC ? "MENU_FLASH unsigned char MenuValue[]={" : "flash unsigned char MenuValue[]={");
  const std::string bytes = Table.Bytes();
  Out.append(kValueHeadMarker).append("LAYOUT:").append(HexWord(Table.LayoutNumber()));
  Out += ", KEPT:";
  AppendDecimal(Out, Table.ImageBytes());
  Out += "*/ ";
  // This index runs on from the head through all the records. It must not be reset between them,
  // as each record's 13 bytes follow directly on the previous ones.
  size_t at = 0;
  for (; at < kValueHeadBytes; ++at) AppendByte(Out, static_cast<unsigned char>(bytes[at]));
  Out.append(LineEnd);
  for (const TValueRecord& record : Table.Records()) {
    AppendRecordComment(Out, record);
    for (size_t i = 0; i < kValueRecordBytes; ++i, ++at) {
      AppendByte(Out, static_cast<unsigned char>(bytes[at]));
    }
    Out.append(LineEnd);
  }
  // The texts follow in the order in which Bytes() appends them, since the TextOffset in each
  // record counts on it.
  for (const TValueRecord& record : Table.Records()) {
    for (const std::string& text : record.Texts) {
      Out += "/*";
      AppendCommentText(Out, text);
      Out += "*/ ";
      AppendCaptionBytes(Out, text, 0);
      // Ends the text with its 0 byte. An empty text has put no number before it, so a leading
      // comma would leave an empty place in the array.
      Out += text.empty() ? "0," : ",0,";
      Out.append(LineEnd);
    }
  }
  line("};");
  line("unsigned char MenuValueRam[MENU_VALUE_RAM];");
  if (standardC) line(kDefineTablesEnd);
  line("");
}

}  // namespace MenuFile
