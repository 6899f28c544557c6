#pragma once
// The "Device Preview" panel: the simulated device showing the menu as the firmware will,
// from the bytes Export would write. It follows every edit: a caption or style typed into one
// item rewrites that item's row alone, so a keystroke costs the rows on the display, not the
// size of the menu; a change of shape reads the tables afresh, once per burst of edits.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "menusim/device_key.h"
#include "menusim/menu_device.h"
#include "model/menu_document.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace Document {
class TDocumentTables;
}

namespace Editor {

class TLcdView;

class TDocumentFollower;

class TDevicePreview : public QWidget {
  Q_OBJECT
 public:
  explicit TDevicePreview(Model::TMenuDocument& Document, QWidget* Parent = nullptr);
  ~TDevicePreview() override;

  // Moves the display to Node's level with the cursor on Node; the root (or nullptr) returns
  // to the main menu. Tells no one: the caller chose Node.
  void ShowNode(const Model::TMenuTreeNode* Node);

  // One of the device's keys, as its buttons and the arrow keys press it; then tells
  // ItemChosen which item the cursor is on.
  void Press(MenuSim::TDeviceKey Key);

  // Brings the display up to date with the document now: the rows of the items edited since
  // the last refresh, or the whole tables after a change of shape. Runs by itself once the
  // edits of one event are done.
  void Refresh();

  // The rows of the display, as its list offers them; another count is ignored. A display
  // size set in the document's options decides the rows instead, and the list waits.
  int Rows() const;
  void SetRows(int Rows);

  // The panel's width that shows the display whole, without the scroll bar under it.
  int FittingWidth() const;

  // The display as drawn, one string per row, each byte as the display's character set shows
  // it.
  QStringList DisplayLines() const;
  const MenuSim::TMenuDevice& Device() const { return device_; }
  TLcdView* Display() const { return lcd_; }
  // How many times the tables were read whole: for tests of what an edit costs.
  int Rebuilds() const { return rebuilds_; }

 signals:
  // The user moved the cursor in the preview onto Node.
  void ItemChosen(const Model::TMenuTreeNode* Node);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // The document's notifications.
  void NodesLeaving(const Model::TMenuTreeNode* Node);
  void ItemChanged(const Model::TMenuTreeNode* Node);
  // The tables no longer match the tree's shape: drop them, with every node they point to.
  void ShapeChanged();
  void Rebuild();
  // The display the document's options name: its size, and the character set it draws with.
  void FollowDisplayOption();
  void ShowDisplay();
  // The frame round the display shows whether the display has the keyboard.
  void ShowFocus(bool Focused);
  // The display scrolls sideways within the panel: the panel is never wider than it can be.
  void FitDisplayHeight();

  Model::TMenuDocument& document_;
  std::unique_ptr<Document::TDocumentTables> tables_;  // nullptr after a change of shape
  MenuSim::TMenuDevice device_;
  std::vector<const Model::TMenuTreeNode*> changed_;  // items edited since the last refresh
  const Model::TMenuTreeNode* shownNode_ = nullptr;   // the item the tree last chose
  std::string refusal_;  // why the device shows no menu (tables too large); empty when it does
  TDocumentFollower* follower_;
  TLcdView* lcd_;
  QScrollArea* displayArea_;
  QComboBox* rowsBox_;
  QLabel* noteLabel_;
  int rebuilds_ = 0;
};

}  // namespace Editor
