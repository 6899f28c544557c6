#include "menusim/menu_device.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace MenuSim {

namespace {

unsigned char EngineKey(TDeviceKey Key) {
  switch (Key) {
    case TDeviceKey::Up:
      return QMENU_UP;
    case TDeviceKey::Down:
      return QMENU_DOWN;
    case TDeviceKey::Enter:
      return QMENU_ENTER;
    case TDeviceKey::Back:
    case TDeviceKey::Restart:
      break;
  }
  return QMENU_BACK;
}

// The device whose engine runs: the engine's callbacks carry no pointer of their own.
thread_local TMenuDevice* activeDevice = nullptr;

// What an erased EEPROM reads as.
constexpr unsigned char kErasedByte = 0xFF;
// What the values' RAM holds as the device comes up, before the engine sets it.
constexpr unsigned char kPowerUpByte = 0xA5;

// Tables, refused when their captions are wider than a display line can be.
TDeviceTables&& CheckedWidth(TDeviceTables&& Tables) {
  if (Tables.CaptionBytes() > kWidestCaption) {
    throw EDeviceError("A caption width of " + std::to_string(Tables.CaptionWidth) +
                       " is more than the " + std::to_string(kWidestCaption) +
                       " a Menu table can hold one row of: the device shows no such menu.");
  }
  return std::move(Tables);
}

// The cursor row and the top row of open level Depth of State: the main menu is level 0, the
// shown one level State.depth, and the engine keeps the shown one apart from those above it.
struct TLevelRows {
  unsigned char& Cursor;
  unsigned char& Top;
};

TLevelRows LevelRows(qmenu& State, size_t Depth) {
  if (Depth < State.depth) return {State.path_cursor[Depth], State.path_top[Depth]};
  return {State.cursor, State.top};
}

}  // namespace

TMenuDevice::TMenuDevice(TDeviceTables Tables, int Rows)
    : tables_(CheckedWidth(std::move(Tables))), layout_(tables_) {
  Bind();
  engine_.rows = static_cast<unsigned char>(kDefaultRows);
  SetRows(Rows);
  Reset();
}

TMenuDevice::TMenuDevice(const TMenuDevice& Other)
    : tables_(Other.tables_),
      layout_(Other.layout_),
      engine_(Other.engine_),
      columns_(Other.columns_),
      message_(Other.message_),
      executed_(Other.executed_),
      saved_(Other.saved_),
      valueRam_(Other.valueRam_),
      keptImage_(Other.keptImage_) {
  Bind();
}

TMenuDevice& TMenuDevice::operator=(const TMenuDevice& Other) {
  if (this == &Other) return *this;
  tables_ = Other.tables_;
  layout_ = Other.layout_;
  engine_ = Other.engine_;
  columns_ = Other.columns_;
  message_ = Other.message_;
  executed_ = Other.executed_;
  saved_ = Other.saved_;
  valueRam_ = Other.valueRam_;
  keptImage_ = Other.keptImage_;
  Bind();
  return *this;
}

void TMenuDevice::Bind() {
  // The layout counts no more rows and pairs than single bytes number, as the engine does, and
  // no more than the tables' bytes hold: the engine reads nothing beyond them.
  engineTables_ = EngineTables(tables_, layout_.RowCount(), layout_.PairCount());
  // The value table's figures are the image's own, which keep them within single bytes.
  valueRam_.resize(static_cast<size_t>(tables_.ValueRamBytes), kPowerUpByte);
  if (tables_.ValueCount > 0) {
    engineTables_.values = reinterpret_cast<const unsigned char*>(tables_.Values.data());
    engineTables_.ram = valueRam_.data();
    engineTables_.value_count = static_cast<unsigned char>(tables_.ValueCount);
    engineTables_.ram_size = static_cast<unsigned char>(tables_.ValueRamBytes);
    if (tables_.KeptBytes > 0) {
      engineTables_.load = LoadKept;
      engineTables_.save = SaveKept;
    }
  }
  engine_.tables = &engineTables_;
}

template <typename TCall>
auto TMenuDevice::OnEngine(TCall Call) {
  TMenuDevice* const outer = activeDevice;
  activeDevice = this;
  struct TRestore {
    TMenuDevice* Outer;
    ~TRestore() { activeDevice = Outer; }
  } restore{outer};
  return Call();
}

void TMenuDevice::LoadKept(unsigned char* Image) {
  // Every engine call that may load or save goes through OnEngine; any other finds nothing.
  if (activeDevice == nullptr) return;
  const TMenuDevice& device = *activeDevice;
  const auto bytes = static_cast<size_t>(device.tables_.KeptBytes);
  for (size_t i = 0; i < bytes; ++i) {
    Image[i] = i < device.keptImage_.size() ? device.keptImage_[i] : kErasedByte;
  }
}

void TMenuDevice::SaveKept(const unsigned char* Image) {
  if (activeDevice == nullptr) return;
  TMenuDevice& device = *activeDevice;
  device.keptImage_.assign(Image, Image + device.tables_.KeptBytes);
  device.saved_ = true;
}

bool TMenuDevice::Editing() const {
  // The engine keeps the edit at the start of the values' RAM: the value, then its flag.
  return engineTables_.value_count > 0 && valueRam_.size() > 2 && valueRam_[2] != 0;
}

void TMenuDevice::SetRows(int Rows) {
  if (Rows < 1 || Rows > kMostRows) {
    throw EDeviceError("A display has 1 to " + std::to_string(kMostRows) + " rows, not " +
                       std::to_string(Rows) + ".");
  }
  qmenu_set_rows(&engine_, static_cast<unsigned char>(Rows));
}

void TMenuDevice::SetColumns(int Columns) {
  if (Columns < 0 || Columns > kMostColumns) {
    throw EDeviceError("A display has 1 to " + std::to_string(kMostColumns) + " columns, not " +
                       std::to_string(Columns) + ".");
  }
  columns_ = Columns;
}

void TMenuDevice::ReplaceTables(TDeviceTables Tables) {
  tables_ = CheckedWidth(std::move(Tables));
  layout_ = TMenuLayout(tables_);
  // Other values are another layout: the image saved for these tables belongs to them only
  // while they are the same, which the image's layout number tells the engine.
  Bind();
  Reset();
}

void TMenuDevice::Reset() {
  std::fill(valueRam_.begin(), valueRam_.end(), kPowerUpByte);
  OnEngine([this] { qmenu_reset(&engine_, &engineTables_, engine_.rows); });
  message_.clear();
  executed_ = 0;
  saved_ = false;
}

void TMenuDevice::PatchRow(int Row, std::string_view Caption, unsigned char Kind) {
  if (Row < 0 || Row >= layout_.RowCount() || Caption.size() != tables_.CaptionBytes()) return;
  // The keys below move the cursor: an edit in progress ends, its value as it was kept.
  if (valueRam_.size() > 2) valueRam_[2] = 0;
  const size_t rowBytes = tables_.CaptionBytes() + 1;
  const size_t at = static_cast<size_t>(Row) * rowBytes;
  tables_.Menu.replace(at, Caption.size(), Caption);
  const unsigned char old = KindOf(tables_, Row);
  if (old == Kind) return;
  tables_.Menu[at + rowBytes - 1] = static_cast<char>(Kind);
  const auto id = static_cast<unsigned char>(Row + 1);
  qmenu_set_on(&engine_, id, 0);
  // A row that opens a level, or stops doing so, changes which pairs the others reach.
  if (old >= kRadioMenuKind || Kind >= kRadioMenuKind) {
    const int cursor = CursorRow();
    unsigned char marks[sizeof engine_.marks];
    std::memcpy(marks, engine_.marks, sizeof marks);
    ReplaceTables(std::move(tables_));
    std::memcpy(engine_.marks, marks, sizeof marks);
    if (cursor >= 0) ShowRow(cursor);
    return;
  }
  // A row that became a spacer cannot hold the cursor: the next row that can takes it.
  if (CursorRow() == Row && Kind == kSpaceKind) {
    qmenu_press(&engine_, QMENU_DOWN);
    if (CursorRow() == Row) qmenu_press(&engine_, QMENU_UP);
    if (CursorRow() == Row) {
      engine_.cursor = QMENU_NONE;
      engine_.top = engine_.first;
    }
  } else if (CursorRow() < 0) {
    // From no cursor, Down finds the level's first row that is not a spacer.
    qmenu_press(&engine_, QMENU_DOWN);
  }
}

int TMenuDevice::CursorRow() const { return qmenu_cursor(&engine_) - 1; }

void TMenuDevice::Press(TDeviceKey Key) {
  if (Key == TDeviceKey::Restart) {
    Reset();
    return;
  }
  message_.clear();
  executed_ = 0;
  saved_ = false;
  const int row = CursorRow();
  switch (OnEngine([this, Key] { return qmenu_press(&engine_, EngineKey(Key)); })) {
    case QMENU_EXECUTED:
      executed_ = row + 1;
      message_ = "ExecuteMenu(" + std::to_string(row + 1) + ")";
      break;
    case QMENU_TOO_DEEP:
      message_ = "Row " + std::to_string(row + 1) + " would open a level deeper than " +
                 std::to_string(kDeepestPath) + ": the tables loop.";
      break;
    case QMENU_UNLINKED:
      message_ = "Row " + std::to_string(row + 1) + " opens pair " +
                 std::to_string(KindOf(tables_, row) - kSubItemKind) +
                 ", which the SubMenuDefine table lacks.";
      break;
    default:
      break;
  }
}

std::vector<int> TMenuDevice::OpenPairs() const {
  std::vector<int> pairs{0};
  for (int d = 0; d < engine_.depth; ++d) {
    const unsigned char pair = qmenu_opens(&engineTables_, static_cast<unsigned char>(pairs.back()),
                                           engine_.path_cursor[d]);
    pairs.push_back(pair);  // QMENU_NONE, as the engine reads it, names no level
  }
  return pairs;
}

bool TMenuDevice::ShowRow(int Row) {
  if (Row < 0 || Row >= layout_.RowCount() || layout_.LevelOf(Row) < 0) return false;
  // The pairs from Row's level up to the main menu, each with the row that opened it.
  std::vector<std::pair<int, int>> chain;  // (pair, row shown in it)
  for (int row = Row; row >= 0 && chain.size() <= static_cast<size_t>(layout_.PairCount());) {
    const int pair = layout_.LevelOf(row);
    chain.emplace_back(pair, row);
    row = layout_.OwnerOf(pair);
  }
  if (chain.size() > kDeepestPath) return false;
  const std::vector<int> open = OpenPairs();
  qmenu old = engine_;
  qmenu state = engine_;
  state.depth = static_cast<unsigned char>(chain.size() - 1);
  for (size_t depth = 0; depth < chain.size(); ++depth) {
    const auto& [pair, row] = chain[chain.size() - 1 - depth];
    const TLevelRows level = LevelRows(state, depth);
    level.Cursor = static_cast<unsigned char>(row);
    // A level already open keeps its scrolling while the cursor stays in view; a level
    // opened afresh starts at its first row.
    level.Top = depth < open.size() && open[depth] == pair
                    ? LevelRows(old, depth).Top
                    : static_cast<unsigned char>(layout_.Level(pair).FirstRow);
    state.pair = static_cast<unsigned char>(pair);
  }
  engine_ = state;
  executed_ = 0;
  // Moving to a row leaves an edit, as Back would: the value stays as it was kept.
  if (valueRam_.size() > 2) valueRam_[2] = 0;
  // Reads the shown level and scrolls the cursor into view; the levels above scroll when the
  // display returns to them.
  qmenu_set_rows(&engine_, engine_.rows);
  message_.clear();
  return true;
}

std::string TMenuDevice::DrawnLine(int DisplayRow,
                                   void (*Draw)(const qmenu*, unsigned char, char*)) const {
  std::string line(qmenu_columns(&engine_), QMENU_BLANK_GLYPH);
  if (DisplayRow >= 0 && DisplayRow < Rows()) {
    Draw(&engine_, static_cast<unsigned char>(DisplayRow), line.data());
  }
  line.resize(static_cast<size_t>(Columns()), QMENU_BLANK_GLYPH);
  return line;
}

std::string TMenuDevice::Line(int DisplayRow) const { return DrawnLine(DisplayRow, qmenu_line); }

std::string TMenuDevice::ByteLine(int DisplayRow) const {
  return DrawnLine(DisplayRow, qmenu_line_bytes);
}

std::vector<std::string> TMenuDevice::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Rows()));
  for (int i = 0; i < Rows(); ++i) lines.push_back(Line(i));
  return lines;
}

std::vector<std::string> TMenuDevice::ByteLines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(Rows()));
  for (int i = 0; i < Rows(); ++i) lines.push_back(ByteLine(i));
  return lines;
}

}  // namespace MenuSim
