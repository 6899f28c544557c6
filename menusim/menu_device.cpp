#include "menusim/menu_device.h"

#include <utility>

#include "menusim/display_glyphs.h"

namespace MenuSim {

namespace {

const TLevel kNoLevel{};

char Shown(unsigned char Byte) {
  const bool control = Byte < 0x20 || (Byte >= 0x7F && Byte < 0xA0);
  return control ? kUnshownByteGlyph : static_cast<char>(Byte);
}

}  // namespace

TMenuDevice::TMenuDevice(TDeviceTables Tables, int Rows)
    : tables_(std::move(Tables)), layout_(tables_) {
  SetRows(Rows);
  Reset();
}

void TMenuDevice::SetRows(int Rows) {
  if (Rows < 1 || Rows > kMostRows) {
    throw EDeviceError("A display has 1 to " + std::to_string(kMostRows) + " rows, not " +
                       std::to_string(Rows) + ".");
  }
  rows_ = Rows;
  for (TOpenLevel& open : path_) ScrollToCursor(open);
}

void TMenuDevice::ReplaceTables(TDeviceTables Tables) {
  tables_ = std::move(Tables);
  layout_ = TMenuLayout(tables_);
  Reset();
}

void TMenuDevice::Reset() {
  on_.assign(static_cast<size_t>(layout_.RowCount()), false);
  path_.clear();
  message_.clear();
  Open(0, -1);
}

void TMenuDevice::PatchRow(int Row, std::string_view Caption, unsigned char Kind) {
  if (Row < 0 || Row >= layout_.RowCount() || Caption.size() != tables_.CaptionBytes()) return;
  const size_t rowBytes = tables_.CaptionBytes() + 1;
  const size_t at = static_cast<size_t>(Row) * rowBytes;
  tables_.Menu.replace(at, Caption.size(), Caption);
  const unsigned char old = KindOf(tables_, Row);
  if (old == Kind) return;
  tables_.Menu[at + rowBytes - 1] = static_cast<char>(Kind);
  on_[static_cast<size_t>(Row)] = false;
  // A row that opens a level, or stops doing so, changes which pairs the others reach.
  if (old >= kRadioMenuKind || Kind >= kRadioMenuKind) {
    const int cursor = CursorRow();
    const std::vector<bool> on = std::move(on_);
    ReplaceTables(std::move(tables_));
    on_ = on;
    if (cursor >= 0) ShowRow(cursor);
    return;
  }
  // A row that became a spacer cannot hold the cursor: the next row that can takes it.
  TOpenLevel& open = path_.back();
  if (CursorRow() == Row && !Selectable(Row)) {
    const int was = open.Cursor;
    MoveCursor(+1);
    if (open.Cursor == was) MoveCursor(-1);
    if (open.Cursor == was) open.Cursor = -1;
    ScrollToCursor(open);
  } else if (open.Cursor < 0) {
    open.Cursor = FirstSelectable(LevelShown());
    ScrollToCursor(open);
  }
}

const TLevel& TMenuDevice::LevelShown() const {
  const int pair = path_.back().Pair;
  return pair < layout_.PairCount() ? layout_.Level(pair) : kNoLevel;
}

bool TMenuDevice::Selectable(int Row) const { return KindOf(tables_, Row) != kSpaceKind; }

int TMenuDevice::FirstSelectable(const TLevel& Level) const {
  for (int i = 0; i < Level.Count; ++i) {
    if (Selectable(Level.FirstRow + i)) return i;
  }
  return -1;
}

void TMenuDevice::Open(int Pair, int Cursor) {
  path_.push_back({Pair, -1, 0});
  TOpenLevel& open = path_.back();
  open.Cursor = Cursor >= 0 ? Cursor : FirstSelectable(LevelShown());
  ScrollToCursor(open);
}

void TMenuDevice::ScrollToCursor(TOpenLevel& Open) const {
  if (Open.Cursor < 0) {
    Open.Top = 0;
    return;
  }
  if (Open.Cursor < Open.Top) Open.Top = Open.Cursor;
  if (Open.Cursor >= Open.Top + rows_) Open.Top = Open.Cursor - rows_ + 1;
}

int TMenuDevice::CursorRow() const {
  const TOpenLevel& open = path_.back();
  return open.Cursor < 0 ? -1 : LevelShown().FirstRow + open.Cursor;
}

void TMenuDevice::Press(TDeviceKey Key) {
  message_.clear();
  switch (Key) {
    case TDeviceKey::Up:
      MoveCursor(-1);
      break;
    case TDeviceKey::Down:
      MoveCursor(+1);
      break;
    case TDeviceKey::Enter:
      Enter();
      break;
    case TDeviceKey::Back:
      if (path_.size() > 1) path_.pop_back();
      break;
  }
}

void TMenuDevice::MoveCursor(int Step) {
  TOpenLevel& open = path_.back();
  const TLevel& level = LevelShown();
  // Spacers are passed over; with nothing selectable that way the cursor stays.
  for (int i = open.Cursor + Step; i >= 0 && i < level.Count; i += Step) {
    if (Selectable(level.FirstRow + i)) {
      open.Cursor = i;
      break;
    }
  }
  ScrollToCursor(open);
}

void TMenuDevice::Enter() {
  const int row = CursorRow();
  if (row < 0) return;
  const unsigned char kind = KindOf(tables_, row);
  const int pair = layout_.Opens(row);
  if (pair >= 0) {
    if (path_.size() >= kDeepestPath) {
      message_ = "Row " + std::to_string(row + 1) + " would open a level deeper than " +
                 std::to_string(kDeepestPath) + ": the tables loop.";
      return;
    }
    Open(pair, -1);
    return;
  }
  switch (kind) {
    case kCheckKind:
      on_[static_cast<size_t>(row)] = !on_[static_cast<size_t>(row)];
      break;
    case kRadioKind:
      PickRadio(row);
      break;
    case kRadioMenuKind:
      if (layout_.RadioLinks() == TRadioLinks::Ambiguous) {
        message_ = "The tables do not say which items belong to this radio menu.";
      }
      return;
    default:
      if (kind >= kSubItemKind) {
        message_ = "Row " + std::to_string(row + 1) + " opens pair " +
                   std::to_string(kind - kSubItemKind) + ", which the SubMenuDefine table lacks.";
        return;
      }
      break;
  }
  message_ = "ExecuteMenu(" + std::to_string(row + 1) + ")";
}

void TMenuDevice::PickRadio(int Row) {
  // The group is the run of radio rows around Row within its level.
  const TLevel& level = LevelShown();
  int first = Row, last = Row;
  while (first > level.FirstRow && KindOf(tables_, first - 1) == kRadioKind) --first;
  while (last + 1 < level.FirstRow + level.Count && KindOf(tables_, last + 1) == kRadioKind) {
    ++last;
  }
  for (int r = first; r <= last; ++r) on_[static_cast<size_t>(r)] = r == Row;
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
  std::vector<TOpenLevel> path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const TLevel& level = layout_.Level(it->first);
    TOpenLevel open{it->first, it->second - level.FirstRow, 0};
    // A level already open keeps its scrolling while the cursor stays in view.
    const size_t depth = path.size();
    if (depth < path_.size() && path_[depth].Pair == open.Pair) open.Top = path_[depth].Top;
    ScrollToCursor(open);
    path.push_back(open);
  }
  path_ = std::move(path);
  message_.clear();
  return true;
}

char TMenuDevice::MarkOf(int Row) const {
  const unsigned char kind = KindOf(tables_, Row);
  const bool on = on_[static_cast<size_t>(Row)];
  if (layout_.Opens(Row) >= 0) return kSubmenuGlyph;
  switch (kind) {
    case kCheckKind:
      return on ? kCheckedGlyph : kUncheckedGlyph;
    case kRadioKind:
      return on ? kPickedGlyph : kUnpickedGlyph;
    case kRadioMenuKind:
      return layout_.RadioLinks() == TRadioLinks::Ambiguous ? kUnlinkedMenuGlyph : kBlankGlyph;
    default:
      // A submenu row whose pair is missing opens nothing.
      return kind >= kSubItemKind ? kUnlinkedMenuGlyph : kBlankGlyph;
  }
}

std::string TMenuDevice::Line(int DisplayRow) const {
  std::string line(static_cast<size_t>(Columns()), kBlankGlyph);
  const TOpenLevel& open = path_.back();
  const TLevel& level = LevelShown();
  const int index = open.Top + DisplayRow;
  if (DisplayRow < 0 || DisplayRow >= rows_ || index >= level.Count) return line;
  const int row = level.FirstRow + index;
  if (index == open.Cursor) line.front() = kCursorGlyph;
  if (!Selectable(row)) return line;
  const size_t captionBytes = tables_.CaptionBytes();
  const char* caption = tables_.Menu.data() + static_cast<size_t>(row) * (captionBytes + 1);
  for (size_t i = 0; i < captionBytes; ++i) {
    line[i + 1] = Shown(static_cast<unsigned char>(caption[i]));
  }
  line.back() = MarkOf(row);
  return line;
}

std::vector<std::string> TMenuDevice::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(rows_));
  for (int i = 0; i < rows_; ++i) lines.push_back(Line(i));
  return lines;
}

}  // namespace MenuSim
