#include "menusim/menu_layout.h"

#include <algorithm>

#include "engine/qmenu.h"
#include "strtools/hex_digits.h"

namespace MenuSim {

namespace {

// A pair of the walk from the main menu whose rows are being visited.
struct TOpenPair {
  int Pair;
  int Next;  // the next row of its level, counted from the level's first
};

}  // namespace

qmenu_tables EngineTables(const TDeviceTables& Tables, int Rows, int Pairs) {
  qmenu_tables engine{};
  engine.menu = reinterpret_cast<const unsigned char*>(Tables.Menu.data());
  engine.pairs = reinterpret_cast<const unsigned char*>(Tables.SubMenuDefine.data());
  engine.caption = Tables.CaptionBytes();
  engine.rows = static_cast<unsigned char>(Rows);
  engine.pair_count = static_cast<unsigned char>(Pairs);
  // The values are the device's to bind: they need its RAM.
  return engine;
}

unsigned char KindOf(const TDeviceTables& Tables, int Row) {
  const size_t rowBytes = Tables.CaptionBytes() + 1;
  return static_cast<unsigned char>(
      Tables.Menu[static_cast<size_t>(Row) * rowBytes + rowBytes - 1]);
}

TMenuLayout::TMenuLayout(const TDeviceTables& Tables) {
  ReadShape(Tables);
  ReadLevels(Tables);
  std::vector<bool> named(levels_.size(), false);  // pairs that a submenu row names
  ReadSubmenuRows(Tables, named);
  const qmenu_tables engine = EngineTables(Tables, RowCount(), PairCount());
  ChooseRadioLinks(engine, Tables, named);
  Walk(engine, Tables, named);
  if (unlistedFaults_ > 0) {
    faults_.push_back(std::to_string(unlistedFaults_) +
                      (unlistedFaults_ == 1 ? " more fault." : " more faults."));
    faultRows_.push_back(-1);
  }
}

void TMenuLayout::Fault(std::string Text, int Row) {
  if (faults_.size() < kListedFaults) {
    faults_.push_back(std::move(Text));
    faultRows_.push_back(Row);
  } else {
    ++unlistedFaults_;
  }
}

void TMenuLayout::ReadShape(const TDeviceTables& Tables) {
  const size_t rowBytes = Tables.CaptionBytes() + 1;
  const std::string& menu = Tables.Menu;
  size_t rows = 0;
  if (menu.empty()) {
    Fault("The Menu table is empty: it lacks even its closing MENU_END.");
  } else {
    rows = (menu.size() - 1) / rowBytes;
    if ((menu.size() - 1) % rowBytes != 0) {
      Fault("The Menu table holds " + std::to_string(menu.size()) + " bytes, not rows of " +
            std::to_string(rowBytes) + " (CAPTION_LENGTH and the kind) and MENU_END; the " +
            std::to_string((menu.size() - 1) % rowBytes) + " bytes left over are not shown.");
    }
    if (static_cast<unsigned char>(menu.back()) != kEndKind) {
      Fault("The Menu table ends with " +
            StrTools::HexByte(static_cast<unsigned char>(menu.back())) + " instead of MENU_END.");
    }
  }
  if (rows > kMostRows) {
    Fault("The Menu table holds " + std::to_string(rows) +
          " rows, but a MenuID is one byte: rows " + "beyond " + std::to_string(kMostRows) +
          " are not shown.");
    rows = kMostRows;
  }
  opens_.assign(rows, -1);
  levelOf_.assign(rows, -1);
}

void TMenuLayout::ReadLevels(const TDeviceTables& Tables) {
  const std::string& pairs = Tables.SubMenuDefine;
  if (pairs.empty()) {
    Fault("The SubMenuDefine table is empty: it lacks even its closing 0.");
    return;
  }
  if ((pairs.size() - 1) % 2 != 0) {
    Fault("The SubMenuDefine table holds " + std::to_string(pairs.size()) +
          " bytes, not pairs and a closing 0; the byte left over is not read.");
  }
  if (pairs.back() != 0) {
    Fault("The SubMenuDefine table ends with " +
          StrTools::HexByte(static_cast<unsigned char>(pairs.back())) + " instead of 0.");
  }
  const int rows = RowCount();
  size_t pairCount = (pairs.size() - 1) / 2;
  if (pairCount > kMostPairs) {
    Fault("The SubMenuDefine table holds " + std::to_string(pairCount) + " pairs; pairs beyond " +
          std::to_string(kMostPairs) + " are not read.");
    pairCount = kMostPairs;
  }
  levels_.resize(pairCount);
  ownerOf_.assign(levels_.size(), -1);
  for (size_t n = 0; n < levels_.size(); ++n) {
    const int first = static_cast<unsigned char>(pairs[2 * n]);
    const int count = static_cast<unsigned char>(pairs[2 * n + 1]);
    const int last = first + count - 1;
    const std::string name = "Pair " + std::to_string(n);
    if (count == 0) {
      Fault(name + " holds no rows.");
    } else if (first == 0 || last > rows) {
      Fault(name + " names rows " + std::to_string(first) + " to " + std::to_string(last) +
            ", but the Menu table has rows 1 to " + std::to_string(rows) + ".");
    }
    // A level that starts at row 0, which no table has, or wholly beyond the rows is empty
    // and starts at the end, as the device reads it: it names no row at all.
    const int from = first == 0 ? rows + 1 : first;
    const int to = std::min(last, rows);
    levels_[n] = {std::min(from - 1, rows), std::max(0, to - from + 1)};
  }
  if (levels_.empty() && rows > 0) {
    Fault("The SubMenuDefine table has no pair for the main menu, so no row is shown.");
  }
}

void TMenuLayout::ReadSubmenuRows(const TDeviceTables& Tables, std::vector<bool>& Named) {
  for (int row = 0; row < RowCount(); ++row) {
    const unsigned char kind = KindOf(Tables, row);
    if (kind < kSubItemKind) continue;
    const int pair = kind - kSubItemKind;
    if (pair >= PairCount()) {
      Fault("Row " + std::to_string(row + 1) + " opens pair " + std::to_string(pair) +
                ", but the SubMenuDefine table has " + std::to_string(PairCount()) + " pairs.",
            row);
      continue;
    }
    if (pair == 0) Fault("Row " + std::to_string(row + 1) + " opens pair 0, the main menu.", row);
    opens_[static_cast<size_t>(row)] = pair;
    Named[static_cast<size_t>(pair)] = true;
  }
}

void TMenuLayout::ChooseRadioLinks(const qmenu_tables& Engine, const TDeviceTables& Tables,
                                   const std::vector<bool>& Named) {
  switch (qmenu_radio_links(&Engine)) {
    case QMENU_RADIO_IN_ORDER:
      radioLinks_ = TRadioLinks::InOrder;
      return;
    case QMENU_RADIO_AMBIGUOUS:
      radioLinks_ = TRadioLinks::Ambiguous;
      break;
    default:
      radioLinks_ = TRadioLinks::None;
      return;
  }
  int radioMenus = 0;
  for (int row = 0; row < RowCount(); ++row) {
    if (KindOf(Tables, row) == kRadioMenuKind) ++radioMenus;
  }
  int unnamed = 0;
  for (size_t n = 1; n < Named.size(); ++n) {
    if (!Named[n]) ++unnamed;
  }
  if (unnamed > radioMenus) {
    Fault(std::to_string(unnamed) + " pairs are opened by no submenu row, but there are only " +
          std::to_string(radioMenus) + " radio menus to own them.");
  } else {
    Fault(std::to_string(radioMenus) + " radio menus share " + std::to_string(unnamed) +
          (unnamed == 1 ? " pair" : " pairs") +
          ": the tables cannot say which have items, so the device takes the pairs in "
          "pre-order as if each had some, and a radio menu may open another's items.");
  }
}

// Visits the levels from the main menu in pre-order, the order in which the pairs were
// numbered, so that the n-th pair opened is pair n. Each pair is visited once, so a table
// whose rows open their own ancestors cannot keep the walk going.
void TMenuLayout::Walk(const qmenu_tables& Engine, const TDeviceTables& Tables,
                       const std::vector<bool>& Named) {
  if (levels_.empty()) return;
  std::vector<bool> visited(levels_.size(), false);
  std::vector<TOpenPair> path{{0, 0}};
  visited[0] = true;
  int opened = 1;       // pairs opened so far: the next pair in pre-order
  bool inOrder = true;  // the submenu rows met so far open the pairs in pre-order
  while (!path.empty()) {
    TOpenPair& top = path.back();
    const TLevel& level = levels_[static_cast<size_t>(top.Pair)];
    if (top.Next == level.Count) {
      path.pop_back();
      continue;
    }
    const int row = level.FirstRow + top.Next++;
    int& shownIn = levelOf_[static_cast<size_t>(row)];
    if (shownIn >= 0) continue;  // a pair that overlaps another: its rows are walked once
    shownIn = top.Pair;

    int pair = opens_[static_cast<size_t>(row)];
    if (pair >= 0 && pair != opened) inOrder = false;
    if (KindOf(Tables, row) == kRadioMenuKind) {
      // The device opens the pair the engine works out; the walk says when the submenu rows
      // around it do not bear that out.
      const unsigned char engine = qmenu_opens(&Engine, static_cast<unsigned char>(top.Pair),
                                               static_cast<unsigned char>(row));
      pair = engine == QMENU_NONE ? -1 : engine;
      opens_[static_cast<size_t>(row)] = pair;
      if (pair < 0) {
        if (radioLinks_ == TRadioLinks::InOrder) {
          Fault("Radio menu row " + std::to_string(row + 1) +
                    " finds no pair of its own where the pre-order puts it.",
                row);
        }
      } else if (!inOrder || pair != opened || Named[static_cast<size_t>(pair)]) {
        Fault("Radio menu row " + std::to_string(row + 1) + " opens pair " + std::to_string(pair) +
                  ", but the submenu rows leave it pair " + std::to_string(opened) +
                  " in pre-order.",
              row);
      }
    }
    if (pair < 0) continue;
    ++opened;
    if (visited[static_cast<size_t>(pair)]) {
      if (pair != 0) {
        Fault("Row " + std::to_string(row + 1) + " opens pair " + std::to_string(pair) +
                  ", which row " + std::to_string(ownerOf_[static_cast<size_t>(pair)] + 1) +
                  " opens too.",
              row);
      }
      continue;
    }
    visited[static_cast<size_t>(pair)] = true;
    ownerOf_[static_cast<size_t>(pair)] = row;
    path.push_back({pair, 0});  // may move path: `top` is not used after this
  }

  int unshown = 0, firstUnshown = 0;
  for (int row = 0; row < RowCount(); ++row) {
    if (levelOf_[static_cast<size_t>(row)] >= 0) continue;
    if (unshown++ == 0) firstUnshown = row;
  }
  if (unshown > 0) {
    Fault(std::to_string(unshown) + (unshown == 1 ? " row is" : " rows are") +
          " in no level the main menu leads to, the first being row " +
          std::to_string(firstUnshown + 1) + ".");
  }
}

}  // namespace MenuSim
