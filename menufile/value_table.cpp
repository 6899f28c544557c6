/*
 * Picks the menu rows that need a value record and lays out the table and the device RAM for them.
 * The constructor works in passes: it collects the records, places the kept ones in RAM, then the
 * others, then the texts, and last computes the layout number. Bytes() serializes that result and
 * relies on its offsets. Sizes beyond the limits do not stop the constructor; Fault() reports
 * them, and Bytes() cuts offsets to their low bits, so Fault() should be asked first. Records
 * point into the image's rows, which must outlive the table.
 */
#include "menufile/value_table.h"

#include "menufile/export_check.h"
#include "menufile/menu_format.h"
#include "model/menu_styles.h"

namespace MenuFile {

namespace {

bool IsValueRow(const TTableRow& Row) {
  return Row.Node->Value().Kind != Model::TValueKind::None && !Row.SubItem &&
         Row.Kind == KindValue("MENU_TEXT") && Model::ValueFault(Row.Node->Value()).empty();
}

bool IsMarkRow(const TTableRow& Row) {
  return !Row.SubItem &&
         (Row.Kind == KindValue("MENU_CHECK") || Row.Kind == KindValue("MENU_RADIO"));
}

// Whether any radio item of Row's group, the run of radio rows of its parent around it, is
// kept. Rows is the image's rows, At Row's index among them.
bool GroupKept(const std::vector<TTableRow>& Rows, size_t At) {
  const int radio = KindValue("MENU_RADIO");
  const auto sameGroup = [&](size_t I) {
    return !Rows[I].SubItem && Rows[I].Kind == radio &&
           Rows[I].Node->Parent() == Rows[At].Node->Parent();
  };
  // Starts at the row itself and runs forward; the second loop covers the rows before it. A row of
  // another kind or parent, or a sub-item, ends the group on that side.
  for (size_t i = At; i < Rows.size() && sameGroup(i); ++i) {
    if (Rows[i].Node->Kept()) return true;
  }
  for (size_t i = At; i > 0 && sameGroup(i - 1); --i) {
    if (Rows[i - 1].Node->Kept()) return true;
  }
  return false;
}

int ValueBytes(const TValueRecord& Record) { return Record.Kind == TValueRecord::Number ? 2 : 1; }

// Low byte first, in two's complement: -5 becomes 0xFFFB and is stored as FB FF.
void PutWord(std::string& Out, int32_t Value) {
  const auto bits = static_cast<uint16_t>(Value & 0xFFFF);
  Out += static_cast<char>(bits & 0xFF);
  Out += static_cast<char>(bits >> 8);
}

}  // namespace

std::string KeptItemName(const TValueRecord& Record) {
  const std::string& define = Record.Row->Node->Define();
  const std::string name = DefineName(define);
  return name.empty() ? Record.Row->Node->Caption() : "MN_" + name;
}

unsigned KeptLayoutNumber(const std::vector<TValueRecord>& Records) {
  // FNV-1a over what gives the kept bytes their meaning, folded to 16 bits.
  uint32_t hash = 2166136261u;
  const auto mixByte = [&hash](uint32_t Byte) {
    hash ^= Byte & 0xFFu;
    hash *= 16777619u;
  };
  const auto mix = [&mixByte](int32_t Value) {
    // Bytes are taken by shifting, lowest first, so the number does not depend on the byte order
    // of the machine that builds the table.
    for (int shift = 0; shift < 32; shift += 8) mixByte(static_cast<uint32_t>(Value >> shift));
  };
  for (const TValueRecord& record : Records) {
    if (!record.Kept) continue;
    // The name with its length first, so that no two runs of names mix alike.
    const std::string name = KeptItemName(record);
    mix(static_cast<int32_t>(name.size()));
    for (const char c : name) mixByte(static_cast<unsigned char>(c));
    // The enum's numeric value enters the hash, so reordering TKind would change the layout number
    // of existing menus.
    mix(static_cast<int32_t>(record.Kind));
    mix(ValueBytes(record));
    // Step and default are left out on purpose of the hash's meaning: they do not alter how a
    // saved byte is read. For a choice the maximum is its caption count less 1, so adding a
    // caption changes the number, while rewording one does not.
    mix(record.Minimum);
    mix(record.Maximum);
    mix(record.Decimals);
  }
  // A hash of 0x12345678 folds to 0x1234 ^ 0x5678 = 0x444C. The two reserved results are then
  // moved to a neighbour.
  unsigned layout = (hash >> 16) ^ (hash & 0xFFFFu);
  if (layout == 0) layout = 1;
  if (layout == 0xFFFF) layout = 0xFFFE;
  return layout;
}

TValueTable::TValueTable(const TTableImage& Image) {
  const std::vector<TTableRow>& rows = Image.Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TTableRow& row = rows[i];
    // MenuIDs count every row from 1, including those that get no record.
    const int menuID = static_cast<int>(i) + 1;
    if (IsValueRow(row)) {
      const Model::TItemValue& value = row.Node->Value();
      // The initializers follow the declaration order of TValueRecord's members; a member added in
      // between shifts them.
      TValueRecord record{&row, menuID, TValueRecord::Number, row.Node->Kept(), 0, 0, 0, 0, 0, 0,
                          0,    {}};
      if (value.Kind == Model::TValueKind::Number) {
        record.Minimum = value.Minimum;
        record.Maximum = value.Maximum;
        record.Step = value.Step;
        record.Default = value.Default;
        record.Decimals = value.Decimals;
        record.Texts = {value.Unit};
      } else {
        record.Kind = TValueRecord::Choice;
        // Three captions give the range 0 to 2, the minimum staying 0.
        record.Maximum = static_cast<int32_t>(value.Choices.size()) - 1;
        record.Step = 1;
        record.Default = value.DefaultChoice;
        record.Texts = value.Choices;
      }
      records_.push_back(std::move(record));
    } else if (IsMarkRow(row) &&
               (row.Node->Kept() || (row.Kind == KindValue("MENU_RADIO") && GroupKept(rows, i)))) {
      records_.push_back({&row, menuID, TValueRecord::Mark, true, 0, 0, 0, 1, 1, 0, 0, {}});
    }
  }
  // An empty table keeps its sizes and its layout number at 0.
  if (records_.empty()) return;
  // The kept items first, behind the edit and the layout number; the checksum after them.
  int offset = static_cast<int>(kValueEditBytes + 2);
  bool anyKept = false;
  for (TValueRecord& record : records_) {
    if (!record.Kept) continue;
    anyKept = true;
    record.RamOffset = offset;
    offset += ValueBytes(record);
  }
  if (anyKept) {
    // Room for the checksum. With a kept number and a kept choice, the offsets are 5 and 7, the
    // checksum stands at 8 and 9, and the image takes 10 - 3 = 7 bytes.
    offset += 2;
    imageBytes_ = offset - static_cast<int>(kValueEditBytes);
  } else {
    // With nothing kept there is no image, so the two bytes set aside for the layout number are
    // given back and values start right after the edit.
    offset = static_cast<int>(kValueEditBytes);
  }
  for (TValueRecord& record : records_) {
    if (record.Kept) continue;
    record.RamOffset = offset;
    offset += ValueBytes(record);
  }
  ramBytes_ = offset;
  // Texts start behind the head and all records: at 3 + 2 * 13 = 29 for two records. A unit "Hz"
  // there takes 3 bytes with its 0, so the next text is at 32.
  int text = static_cast<int>(kValueHeadBytes + kValueRecordBytes * records_.size());
  for (TValueRecord& record : records_) {
    if (record.Texts.empty()) continue;
    record.TextOffset = text;
    for (const std::string& t : record.Texts) text += static_cast<int>(t.size()) + 1;
  }
  // This is the end of the last text counted from the table's start, thus the size of the whole
  // table and not of the texts alone.
  textBytes_ = text;
  layout_ = KeptLayoutNumber(records_);
}

std::string TValueTable::Bytes() const {
  std::string bytes;
  if (records_.empty()) return bytes;
  bytes.reserve(static_cast<size_t>(textBytes_));
  PutWord(bytes, static_cast<int32_t>(layout_));
  bytes += static_cast<char>(imageBytes_ & 0xFF);
  for (const TValueRecord& record : records_) {
    bytes += static_cast<char>(record.MenuID & 0xFF);
    // The decimals fill the low three bits and the flags lie above them: a kept number with 2
    // decimals gives 34, a kept choice 40, a kept mark 48.
    unsigned flags = 0;
    if (record.Kind == TValueRecord::Number) flags |= static_cast<unsigned>(record.Decimals);
    if (record.Kind == TValueRecord::Choice) flags |= kValueChoiceFlag;
    if (record.Kind == TValueRecord::Mark) flags |= kValueMarkFlag;
    if (record.Kept) flags |= kValueKeptFlag;
    bytes += static_cast<char>(flags);
    bytes += static_cast<char>(record.RamOffset & 0xFF);
    // The range and the default as offsets from the minimum, as the engine keeps values.
    PutWord(bytes, record.Minimum);
    // A range from -100 to 1000 is stored as 1100, bytes 4C 04.
    PutWord(bytes, record.Maximum - record.Minimum);
    PutWord(bytes, record.Step);
    PutWord(bytes, record.Default - record.Minimum);
    PutWord(bytes, record.TextOffset);
  }
  // Must visit the texts in the same order as the constructor did when it assigned TextOffset.
  for (const TValueRecord& record : records_) {
    for (const std::string& text : record.Texts) {
      bytes += text;
      bytes += '\0';
    }
  }
  return bytes;
}

std::string TValueTable::Fault() const {
  // The kept image lies inside this RAM, so the one test bounds its size as well.
  if (static_cast<size_t>(ramBytes_) > kMostValueRam) {
    return "its values take " + std::to_string(ramBytes_) +
           " bytes of the device's RAM, but the engine numbers at most " +
           std::to_string(kMostValueRam);
  }
  if (textBytes_ > kLargestTable) {
    return "its value table would take " + std::to_string(textBytes_) +
           " bytes, but a table holds at most " + std::to_string(kLargestTable);
  }
  return "";
}

}  // namespace MenuFile
