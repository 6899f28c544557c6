/*
 * Keeps a simulated menu device in step with the document and draws its lines on the LCD view.
 * Edits only mark what is stale: a null tables_ asks for a whole read, while changed_ lists single
 * rows to patch. Refresh settles either case, and ShowDisplay then hands the device's lines to the
 * view. Clicks on the buttons and keys typed on the display meet in Press, which refreshes first
 * if anything is stale and emits ItemChosen when the cursor lands on another item. ShowNode is the
 * opposite direction, from the chosen item to the device, and emits nothing.
 */
#include "ui/widgets/device_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "document/document_tables.h"
#include "ui/document/document_follower.h"
#include "ui/text/text_convert.h"
#include "ui/widgets/lcd_view.h"
#include "ui/widgets/object_names.h"

namespace Editor {

namespace {

constexpr const auto& kDisplayRows = MenuSim::TMenuDevice::kDisplaySizes;
constexpr int kFocusFrameWidth = 2;

// The device's key for a key of the keyboard; nothing for the others.
std::optional<MenuSim::TDeviceKey> DeviceKeyOf(const QKeyEvent& Key) {
  // Keys of the numeric pad carry KeypadModifier, so that flag alone is let through. With another
  // modifier, as in Ctrl+Up or Shift+Left, the key is not the device's and goes on to the usual
  // handling.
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
      follower_(new TDocumentFollower(Document, this)),
      lcd_(new TLcdView),
      displayArea_(new QScrollArea),
      rowsBox_(new QComboBox),
      noteLabel_(new QLabel) {
  setObjectName(QLatin1String(ObjectName::Preview));
  lcd_->setObjectName(QLatin1String(ObjectName::LcdPreview));
  // The filter sees the view's focus changes and key presses before the view does; see
  // eventFilter.
  lcd_->installEventFilter(this);
  setFocusProxy(lcd_);
  // However wide the captions make the display, the panel and the window keep their width:
  // the display scrolls sideways inside a frame that lights up while it has the keyboard.
  displayArea_->setObjectName(QLatin1String(ObjectName::PreviewDisplayArea));
  displayArea_->setWidget(lcd_);
  // The area must not stretch the view, because ShowDisplay sizes it to its own hint. A view wider
  // than the area is what brings up the scroll bar.
  displayArea_->setWidgetResizable(false);
  displayArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  displayArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  displayArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  displayArea_->setFocusPolicy(Qt::NoFocus);
  displayArea_->setFrameStyle(QFrame::Box | QFrame::Plain);
  displayArea_->setLineWidth(kFocusFrameWidth);
  // Ignored keeps the display's width out of the panel's layout, and Fixed goes with the height
  // that FitDisplayHeight sets.
  displayArea_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  ShowFocus(false);

  // CatchUp does the work; the three signals below only record what has become stale and schedule
  // it.
  connect(follower_, &TDocumentFollower::CatchUp, this, &TDevicePreview::Refresh);
  connect(follower_, &TDocumentFollower::NodesLeaving, this, &TDevicePreview::NodesLeaving);
  connect(follower_, &TDocumentFollower::ShapeChanged, this, &TDevicePreview::ShapeChanged);
  connect(follower_, &TDocumentFollower::ItemChanged, this, &TDevicePreview::ItemChanged);

  auto* buttons = new QHBoxLayout;
  const auto addButton = [&](const char* Name, const QString& Text, const QString& Tip,
                             MenuSim::TDeviceKey Key) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(Text);
    button->setToolTip(Tip);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the display
    connect(button, &QToolButton::clicked, this, [this, Key] {
      // The button itself takes no focus, so a click hands the keyboard to the display and the
      // arrow keys work straight after it.
      lcd_->setFocus();
      Press(Key);
    });
    buttons->addWidget(button);
  };
  addButton(ObjectName::PreviewUpButton, QStringLiteral("Up"), QStringLiteral("Up (Up arrow)"),
            MenuSim::TDeviceKey::Up);
  addButton(ObjectName::PreviewDownButton, QStringLiteral("Down"),
            QStringLiteral("Down (Down arrow)"), MenuSim::TDeviceKey::Down);
  addButton(ObjectName::PreviewEnterButton, QStringLiteral("Enter"),
            QStringLiteral("Enter: open a submenu, toggle a check item, pick a radio item "
                           "(Right arrow, Return)"),
            MenuSim::TDeviceKey::Enter);
  addButton(ObjectName::PreviewBackButton, QStringLiteral("Back"),
            QStringLiteral("Back to the level above (Left arrow, Backspace, Esc)"),
            MenuSim::TDeviceKey::Back);
  buttons->addStretch();

  rowsBox_->setObjectName(QLatin1String(ObjectName::PreviewRowsBox));
  rowsBox_->setToolTip(QStringLiteral("Rows of the display"));
  for (const int rows : kDisplayRows) {
    rowsBox_->addItem(QStringLiteral("%1 rows").arg(rows), rows);
  }
  // Filling the list and choosing the default both change the current index. The signal is
  // connected only afterwards, so its slot does not run during construction.
  rowsBox_->setCurrentIndex(rowsBox_->findData(MenuSim::TMenuDevice::kDefaultRows));
  connect(rowsBox_, &QComboBox::currentIndexChanged, this, [this] {
    FollowDisplayOption();
    ShowDisplay();
  });
  buttons->addWidget(rowsBox_);

  noteLabel_->setObjectName(QLatin1String(ObjectName::PreviewNoteLabel));
  noteLabel_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(displayArea_);
  layout->addLayout(buttons);
  layout->addWidget(noteLabel_);
  layout->addStretch();

  // Comes after the list is filled, since Rebuild reads the row count from it through
  // FollowDisplayOption.
  Rebuild();
  ShowDisplay();
}

// Defined here because the header only declares TDocumentTables, and unique_ptr needs the complete
// type to delete it.
TDevicePreview::~TDevicePreview() = default;

void TDevicePreview::ShowNode(const Model::TMenuTreeNode* Node) {
  // The root has no parent and is no row of its own, so it is stored as nullptr, which stands for
  // the main menu.
  shownNode_ = Node && Node->Parent() ? Node : nullptr;
  // Without tables the node has no row to look up. It stays in shownNode_, and Rebuild moves the
  // device to it.
  if (!tables_) {
    follower_->Schedule();  // the refresh shows it once the tables are read again
    return;
  }
  if (shownNode_) {
    device_.ShowRow(tables_->RowOf(shownNode_));
  } else {
    while (device_.Depth() > 0) device_.Press(MenuSim::TDeviceKey::Back);
  }
  ShowDisplay();
}

void TDevicePreview::Press(MenuSim::TDeviceKey Key) {
  // The key must act on the menu as it is now. This also guarantees that tables_ is set for NodeOf
  // below, since Rebuild leaves tables behind even when it refuses the document's own.
  if (!tables_ || !changed_.empty()) Refresh();
  device_.Press(Key);
  ShowDisplay();
  const Model::TMenuTreeNode* node = tables_->NodeOf(device_.CursorRow());
  // A key that leaves the cursor on the item already shown, or on a row without a node, is not
  // reported. Otherwise shownNode_ is updated before the signal, so receivers find the panel
  // already settled on the new item.
  if (!node || node == shownNode_) return;
  shownNode_ = node;
  emit ItemChosen(node);
}

void TDevicePreview::Refresh() {
  // This call does the scheduled work now, for instance when Press cannot wait for it.
  follower_->Cancel();
  if (!tables_) {
    Rebuild();
  } else {
    // An item edited three times since the last refresh is listed three times and patched as
    // often. A node for which no row bytes come back is passed over.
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
  changed_.clear();
  // Cleared before each attempt, so an old refusal disappears once the tables can be made again.
  refusal_.clear();
  try {
    tables_ = std::make_unique<Document::TDocumentTables>(document_);
    device_.ReplaceTables(tables_->Tables());
  } catch (const MenuSim::EDeviceError& error) {
    // Tables too large for any compiler are never made, whatever width was typed: the
    // display shows no menu and says why.
    refusal_ = error.what();
    // Static, so that it outlives the tables read from it.
    static const Model::TMenuDocument noMenu;
    tables_ = std::make_unique<Document::TDocumentTables>(noMenu);
    device_.ReplaceTables(tables_->Tables());
  }
  FollowDisplayOption();
  if (shownNode_) device_.ShowRow(tables_->RowOf(shownNode_));
}

void TDevicePreview::FollowDisplayOption() {
  const Model::TMenuOptions& options = document_.Options;
  const bool sized = options.Display.IsSet();
  // When the options set a size, 0 is passed in place of the list's count, which keeps its value
  // for the time when the option is unset.
  Document::SizeDevice(device_, options, sized ? 0 : rowsBox_->currentData().toInt());
  // The menu's display decides the rows: the list would only offer another count.
  rowsBox_->setHidden(sized);
  lcd_->SetCharset(options.Charset);
}

void TDevicePreview::ShowDisplay() {
  lcd_->SetByteLines(device_.ByteLines());
  // The size hint depends on the lines, so this follows SetByteLines. The scroll area does not
  // resize the view by itself.
  lcd_->resize(lcd_->sizeHint());
  FitDisplayHeight();

  // What the display cannot show: the last key's effect, or what is wrong with the tables.
  QString note = FromLatin1(refusal_.empty() ? device_.Message() : refusal_);
  const std::vector<std::string>& faults = device_.Faults();
  QString tip;
  // The tooltip gives each fault a line of its own, while the label has only the count and the
  // first one. With three faults the label says "3 faults" and quotes faults.front().
  for (const std::string& fault : faults) tip += (tip.isEmpty() ? "" : "\n") + FromLatin1(fault);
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

// Measures from the view's hint and not from the area's present width, which may be narrower. The
// frame counts on both sides: a frame of 2 pixels adds 4.
int TDevicePreview::FittingWidth() const {
  const QMargins margins = layout()->contentsMargins();
  return lcd_->sizeHint().width() + 2 * displayArea_->frameWidth() + margins.left() +
         margins.right();
}

void TDevicePreview::FitDisplayHeight() {
  // Room for the display and, when it is wider than the panel, the scroll bar under it.
  const int height = lcd_->sizeHint().height() + 2 * displayArea_->frameWidth() +
                     displayArea_->horizontalScrollBar()->sizeHint().height();
  // The scroll bar's height is reserved even while the bar is hidden, so the panel does not jump
  // and no row is covered when it appears.
  displayArea_->setFixedHeight(height);
}

// A plain box frame is drawn in the WindowText colour. Without focus it takes the window's
// background colour and so vanishes, but it keeps its width and nothing shifts.
void TDevicePreview::ShowFocus(bool Focused) {
  QPalette palette = displayArea_->palette();
  palette.setColor(QPalette::WindowText, Focused
                                             ? palette.color(QPalette::Active, QPalette::Highlight)
                                             : palette.color(QPalette::Window));
  displayArea_->setPalette(palette);
}

// The list's choice, even while a size in the options overrides it and hides the list.
int TDevicePreview::Rows() const { return rowsBox_->currentData().toInt(); }

void TDevicePreview::SetRows(int Rows) {
  // findData gives -1 for a count the list does not offer. Choosing the count already set emits no
  // signal and redraws nothing.
  const int index = rowsBox_->findData(Rows);
  if (index >= 0) rowsBox_->setCurrentIndex(index);
}

QStringList TDevicePreview::DisplayLines() const { return lcd_->ShownLines(); }

// Focus events are only observed and then passed on. A key the device knows ends here, so the view
// does not handle it as well.
bool TDevicePreview::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lcd_ && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    ShowFocus(Event->type() == QEvent::FocusIn);
  }
  if (Watched == lcd_ && Event->type() == QEvent::KeyPress) {
    if (const auto key = DeviceKeyOf(*static_cast<QKeyEvent*>(Event))) {
      Press(*key);
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TDevicePreview::ShapeChanged() {
  // Dropped at once rather than at the refresh, so that Press and ShowNode can tell from the null
  // pointer that rows and nodes no longer match. The pending row edits go too, because a rebuild
  // reads every row.
  tables_.reset();
  changed_.clear();
  follower_->Schedule();
}

void TDevicePreview::NodesLeaving(const Model::TMenuTreeNode* Node) {
  // Rebuild and Press use shownNode_ later, so it must not outlive its node. Removing a submenu
  // also takes the items below it: if the shown item is two levels under Node, IsAncestorOf
  // catches it. A null Node clears whatever is shown. The shown node must still exist during this
  // call.
  if (shownNode_ && (!Node || Node == shownNode_ || Node->IsAncestorOf(shownNode_))) {
    shownNode_ = nullptr;
  }
}

void TDevicePreview::ItemChanged(const Model::TMenuTreeNode* Node) {
  if (!tables_) return;  // the next refresh reads everything afresh
  changed_.push_back(Node);
  follower_->Schedule();
}

}  // namespace Editor
