/*
 * Simulates the menu device for the open document: tables built from the document are loaded into
 * the device, and its lines are drawn on an LCD widget. Notices from the tree mark what is stale:
 * a change of shape drops tables_, a change of one node queues it in changed_, and a timer then
 * runs Refresh, which rebuilds or patches. Keys and buttons go through Press, which refreshes
 * stale tables first and reports the item under the cursor with ItemChosen. A selection made
 * outside arrives through ShowNode; shownNode_ serves both directions.
 */
#include "ui/device_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "menusim/document_tables.h"
#include "ui/lcd_view.h"
#include "ui/refresh_delay.h"
#include "ui/text_convert.h"

namespace Editor {

namespace {

constexpr const auto& kDisplayRows = MenuSim::TMenuDevice::kDisplaySizes;

// The device's key for a key of the keyboard; nothing for the others.
std::optional<MenuSim::TDeviceKey> DeviceKeyOf(const QKeyEvent& Key) {
  // The keypad flag is masked out because the numeric pad's Enter carries it. With Shift, Ctrl or
  // Alt held, a key is not the device's and goes on to normal handling.
  if (Key.modifiers() & ~Qt::KeypadModifier) return std::nullopt;
  switch (Key.key()) {
    case Qt::Key_Up:
      return MenuSim::TDeviceKey::Up;
    case Qt::Key_Down:
      return MenuSim::TDeviceKey::Down;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return MenuSim::TDeviceKey::Enter;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
      return MenuSim::TDeviceKey::Back;
    default:
      return std::nullopt;
  }
}

}  // namespace

TDevicePreview::TDevicePreview(Model::TMenuDocument& Document, QWidget* Parent)
    : QWidget(Parent),
      document_(Document),
      device_(MenuSim::TDeviceTables{}),
      refreshTimer_(new QTimer(this)),
      lcd_(new TLcdView),
      rowsBox_(new QComboBox),
      noteLabel_(new QLabel) {
  setObjectName(QStringLiteral("preview"));
  lcd_->setObjectName(QStringLiteral("lcdPreview"));
  lcd_->installEventFilter(this);
  setFocusProxy(lcd_);

  // A burst of edits (an import, a paste, a keystroke with its marks) refreshes once.
  refreshTimer_->setSingleShot(true);
  refreshTimer_->setInterval(0);
  connect(refreshTimer_, &QTimer::timeout, this, &TDevicePreview::Refresh);

  auto* buttons = new QHBoxLayout;
  const auto addButton = [&](const char* Name, const QString& Text, const QString& Tip,
                             MenuSim::TDeviceKey Key) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Text);
    button->setToolTip(Tip);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the display
    connect(button, &QToolButton::clicked, this, [this, Key] {
      lcd_->setFocus();
      Press(Key);
    });
    buttons->addWidget(button);
  };
  addButton("btnPreviewUp", QStringLiteral("Up"), QStringLiteral("Up (Up arrow)"),
            MenuSim::TDeviceKey::Up);
  addButton("btnPreviewDown", QStringLiteral("Down"), QStringLiteral("Down (Down arrow)"),
            MenuSim::TDeviceKey::Down);
  addButton("btnPreviewEnter", QStringLiteral("Enter"),
            QStringLiteral("Enter: open a submenu, toggle a check item, pick a radio item "
                           "(Right arrow, Return)"),
            MenuSim::TDeviceKey::Enter);
  addButton("btnPreviewBack", QStringLiteral("Back"),
            QStringLiteral("Back to the level above (Left arrow, Backspace, Esc)"),
            MenuSim::TDeviceKey::Back);
  buttons->addStretch();

  rowsBox_->setObjectName(QStringLiteral("cbxPreviewRows"));
  rowsBox_->setToolTip(QStringLiteral("Rows of the display"));
  for (const int rows : kDisplayRows) {
    // The row count travels as the item's data, so the default and the handler below go by the
    // number, not by the position in the list.
    rowsBox_->addItem(QStringLiteral("%1 rows").arg(rows), rows);
  }
  rowsBox_->setCurrentIndex(rowsBox_->findData(MenuSim::TMenuDevice::kDefaultRows));
  // Connected after the default is selected, so filling the box does not run the handler.
  connect(rowsBox_, &QComboBox::currentIndexChanged, this, [this] {
    device_.SetRows(rowsBox_->currentData().toInt());
    ShowDisplay();
  });
  buttons->addWidget(rowsBox_);

  noteLabel_->setObjectName(QStringLiteral("lblPreviewNote"));
  noteLabel_->setWordWrap(true);

  // The widgets were made without a parent; installing the layout here makes this widget their
  // parent, which then deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lcd_, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  layout->addWidget(noteLabel_);
  layout->addStretch();

  document_.Tree.AddListener(this);
  Rebuild();
  ShowDisplay();
}

TDevicePreview::~TDevicePreview() { document_.Tree.RemoveListener(this); }

void TDevicePreview::ShowNode(const Model::TMenuTreeNode* Node) {
  // The root has no parent and stands for no item, so it counts as no selection.
  shownNode_ = Node && Node->Parent() ? Node : nullptr;
  if (!tables_) {
    refreshTimer_->start(
        RefreshDelayMs(document_.Tree));  // the refresh shows it once the tables are read again
    return;
  }
  // With no item to show, Back is pressed until the device is at its top level.
  if (shownNode_) {
    device_.ShowRow(tables_->RowOf(shownNode_));
  } else {
    while (device_.Depth() > 0) device_.Press(MenuSim::TDeviceKey::Back);
  }
  ShowDisplay();
}

void TDevicePreview::Press(MenuSim::TDeviceKey Key) {
  // The key must act on the document as it is now, not as it was before a pending refresh. Refresh
  // also guarantees that tables_ is set for the lookup below.
  if (!tables_ || !changed_.empty()) Refresh();
  device_.Press(Key);
  ShowDisplay();
  const Model::TMenuTreeNode* node = tables_->NodeOf(device_.CursorRow());
  if (!node || node == shownNode_) return;
  // Recorded before the signal, so a later key that leaves the cursor on this item, such as Enter
  // toggling a check item, emits nothing.
  shownNode_ = node;
  // The tables only read the document; the document itself hands out the node to select.
  emit ItemChosen(document_.Tree.NodeAtAbsoluteIndex(document_.Tree.AbsoluteIndex(node)));
}

void TDevicePreview::Refresh() {
  refreshTimer_->stop();
  if (!tables_) {
    Rebuild();
  } else {
    // These pointers are still valid: a removal or a reset goes through ShapeChanged, which
    // empties the list. A node edited twice is patched twice.
    for (const Model::TMenuTreeNode* node : changed_) {
      if (const auto bytes = tables_->RowBytesOf(*node)) {
        device_.PatchRow(bytes->Row, bytes->Caption, bytes->Kind);
      }
    }
    changed_.clear();
  }
  ShowDisplay();
}

void TDevicePreview::Rebuild() {
  ++rebuilds_;
  tables_ = std::make_unique<MenuSim::TDocumentTables>(document_);
  // The new tables have just read the whole document, so the queued edits are already in them.
  changed_.clear();
  device_.ReplaceTables(tables_->Tables());
  if (shownNode_) device_.ShowRow(tables_->RowOf(shownNode_));
}

void TDevicePreview::ShowDisplay() {
  QStringList lines;
  for (const std::string& line : device_.Lines()) lines.append(FromLatin1(line));
  lcd_->SetLines(lines);

  // What the display cannot show: the last key's effect, or what is wrong with the tables.
  QString note = FromLatin1(device_.Message());
  const std::vector<std::string>& faults = device_.Faults();
  QString tip;
  for (const std::string& fault : faults) tip += (tip.isEmpty() ? "" : "\n") + FromLatin1(fault);
  // The label names the first fault and the count; the tooltip lists them all, one to a line. With
  // 2 faults it reads "The tables hold 2 faults", below the device's message if there is one.
  if (!faults.empty()) {
    note += (note.isEmpty() ? QString() : QStringLiteral("\n")) +
            QStringLiteral("The tables hold %1 %2 the firmware cannot rely on: %3")
                .arg(faults.size())
                .arg(faults.size() == 1 ? QStringLiteral("fault") : QStringLiteral("faults"))
                .arg(FromLatin1(faults.front()));
  }
  noteLabel_->setText(note);
  noteLabel_->setToolTip(tip);
}

QStringList TDevicePreview::DisplayLines() const { return lcd_->Lines(); }

bool TDevicePreview::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lcd_ && Event->type() == QEvent::KeyPress) {
    if (const auto key = DeviceKeyOf(*static_cast<QKeyEvent*>(Event))) {
      Press(*key);
      // The key is consumed here, so the LCD widget does not see it as well.
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TDevicePreview::ShapeChanged() {
  tables_.reset();
  changed_.clear();
  // Starting a running timer restarts it, so a burst of edits leads to one refresh, after the last
  // of them.
  refreshTimer_->start(RefreshDelayMs(document_.Tree));
}

void TDevicePreview::NodeInserted(Model::TMenuTreeNode*) { ShapeChanged(); }

void TDevicePreview::NodeAboutToBeRemoved(Model::TMenuTreeNode* Node) {
  // Removing a node takes its subtree along, so an ancestor's removal would leave shownNode_
  // dangling too.
  if (shownNode_ && (Node == shownNode_ || Node->IsAncestorOf(shownNode_))) shownNode_ = nullptr;
  ShapeChanged();
}

void TDevicePreview::NodeMoved(Model::TMenuTreeNode*) { ShapeChanged(); }

void TDevicePreview::NodeChanged(Model::TMenuTreeNode* Node) {
  if (!tables_) return;  // the next refresh reads everything afresh
  changed_.push_back(Node);
  refreshTimer_->start(RefreshDelayMs(document_.Tree));
}

void TDevicePreview::OptionsChanged() { ShapeChanged(); }

void TDevicePreview::TreeAboutToBeReset() {
  // The reset discards the nodes, so the pointer is let go while they still exist.
  shownNode_ = nullptr;
  ShapeChanged();
}

void TDevicePreview::TreeReset() { ShapeChanged(); }

}  // namespace Editor
