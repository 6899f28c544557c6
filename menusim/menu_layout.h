#pragma once
// What the firmware can make of a pair of tables: the rows, the level each pair shows, the
// pair each row opens, and the row each level was opened from. Read once from the bytes;
// anything a firmware could not rely on is listed as a fault, and the rest is still laid out.
// Which pair a radio menu opens is the engine's answer, so that the faults speak of what the
// device does.

#include <string>
#include <vector>

#include "engine/qmenu.h"
#include "menusim/device_tables.h"

namespace MenuSim {

// The rows one pair shows: Count rows from FirstRow (0-based, MenuID - 1), cut to the rows
// the Menu table has.
struct TLevel {
  int FirstRow = 0;
  int Count = 0;
};

// How radio menus reach their items. A MENU_RADIOMENU row carries no pair number, so only
// the order of the pairs can tie it to one.
enum class TRadioLinks {
  None,       // no pair is left over for a radio menu: none has items
  InOrder,    // every radio menu has items: each takes the next pair in pre-order
  Ambiguous,  // some have items, some do not: the bytes cannot say which
};

class TMenuLayout {
 public:
  // The most faults listed one by one; the rest are counted in a last line.
  static constexpr size_t kListedFaults = 12;
  // MenuID and the kind bytes are single bytes: rows and pairs beyond these are not read.
  static constexpr size_t kMostRows = 255;
  static constexpr size_t kMostPairs = 255;

  explicit TMenuLayout(const TDeviceTables& Tables);

  int RowCount() const { return static_cast<int>(opens_.size()); }
  int PairCount() const { return static_cast<int>(levels_.size()); }
  const TLevel& Level(int Pair) const { return levels_[static_cast<size_t>(Pair)]; }
  // The pair Row opens, -1 when it opens none (or one the table lacks).
  int Opens(int Row) const { return opens_[static_cast<size_t>(Row)]; }
  // The pair whose level first shows Row on the way from the main menu; -1 when none does.
  int LevelOf(int Row) const { return levelOf_[static_cast<size_t>(Row)]; }
  // The row that opens Pair on the way from the main menu; -1 for the main menu itself and
  // for a pair no row reaches.
  int OwnerOf(int Pair) const { return ownerOf_[static_cast<size_t>(Pair)]; }
  TRadioLinks RadioLinks() const { return radioLinks_; }

  // Every way the tables differ from what firmware relies on, one sentence each.
  const std::vector<std::string>& Faults() const { return faults_; }
  // For each fault, the row (MenuID - 1) it blames when one row is to blame; -1 when the fault
  // is of the tables as a whole, of several rows, or the count of faults not listed.
  const std::vector<int>& FaultRows() const { return faultRows_; }

 private:
  void ReadShape(const TDeviceTables& Tables);
  void ReadLevels(const TDeviceTables& Tables);
  void ReadSubmenuRows(const TDeviceTables& Tables, std::vector<bool>& Named);
  void ChooseRadioLinks(const qmenu_tables& Engine, const TDeviceTables& Tables,
                        const std::vector<bool>& Named);
  void Walk(const qmenu_tables& Engine, const TDeviceTables& Tables,
            const std::vector<bool>& Named);
  void Fault(std::string Text, int Row = -1);

  std::vector<TLevel> levels_;
  std::vector<int> opens_;
  std::vector<int> levelOf_;
  std::vector<int> ownerOf_;
  TRadioLinks radioLinks_ = TRadioLinks::None;
  std::vector<std::string> faults_;
  std::vector<int> faultRows_;
  size_t unlistedFaults_ = 0;
};

// The kind byte of Row.
unsigned char KindOf(const TDeviceTables& Tables, int Row);

// Tables as the engine reads them, Rows rows and Pairs pairs of them (a layout's counts, which
// the bytes always hold).
qmenu_tables EngineTables(const TDeviceTables& Tables, int Rows, int Pairs);

}  // namespace MenuSim
