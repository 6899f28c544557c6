/*
 * Builds a read-only table of two columns from the rows it is given, with a Close button beneath,
 * and derives the table's minimum size from its contents and the screen. All of this happens in
 * the constructor, where the cells are filled before the columns are fitted to them and the sizes
 * are read.
 */
#include "ui/widgets/shortcuts_dialog.h"
#include "ui/widgets/object_names.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Editor {

namespace {

// Room the table leaves round its columns.
constexpr int kTableMargin = 40;
// Room above and below a row's text.
constexpr int kRowPadding = 6;

}  // namespace

TShortcutsDialog::TShortcutsDialog(const QList<TShortcutRow>& Rows, QWidget* Parent)
    : QDialog(Parent), table_(new QTableWidget(static_cast<int>(Rows.size()), 2)) {
  setObjectName(QStringLiteral("dlgShortcuts"));
  setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
  table_->setObjectName(QLatin1String(ObjectName::ShortcutsTable));
  table_->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("Command")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->setShowGrid(false);
  table_->setAlternatingRowColors(true);
  // Rows one line of text high: the whole list fits on most screens.
  table_->verticalHeader()->setMinimumSectionSize(1);
  // A font 16 pixels high gives rows of 16 + 6 = 22 pixels.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + kRowPadding);
  for (int row = 0; row < Rows.size(); ++row) {
    table_->setItem(row, 0, new QTableWidgetItem(Rows.at(row).first));
    table_->setItem(row, 1, new QTableWidgetItem(Rows.at(row).second));
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Close has the reject role, so its click arrives as rejected, not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);

  // Both columns whole, and as many rows as the screen has room for.
  const int width = table_->columnWidth(0) + table_->columnWidth(1) + kTableMargin;
  const int rowsHeight = table_->verticalHeader()->length() + table_->horizontalHeader()->height() +
                         2 * table_->frameWidth();
  const QScreen* screen = Parent ? Parent->screen() : QApplication::primaryScreen();
  // The limit is three quarters of the usable height: with 1000 pixels it is 750, so a list
  // needing 900 gets a minimum of 750 and one needing 400 keeps 400. Without a screen the limit is
  // the list's own height, and qMin changes nothing.
  const int most = screen ? screen->availableGeometry().height() * 3 / 4 : rowsHeight;
  table_->setMinimumWidth(width);
  table_->setMinimumHeight(qMin(rowsHeight, most));
}

}  // namespace Editor
