#include "ui/lcd_view.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>

namespace Editor {

namespace {

// The colours of a backlit character module: pale characters on a blue-green glass.
const QColor kGlass(0x1d, 0x4f, 0x3f);
const QColor kCharacter(0xd8, 0xf5, 0xc6);
const QColor kBezel(0x22, 0x22, 0x22);
constexpr int kMargin = 8;   // bezel around the glass
constexpr int kPadding = 6;  // glass around the characters
constexpr int kPointSize = 13;

}  // namespace

TLcdView::TLcdView(QWidget* Parent) : QWidget(Parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(kPointSize);
  font.setBold(true);
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
}

// The glass lights up while the display has the keyboard.
void TLcdView::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  update();
}

void TLcdView::focusOutEvent(QFocusEvent* Event) {
  QWidget::focusOutEvent(Event);
  update();
}

void TLcdView::SetLines(const QStringList& Lines) {
  if (Lines == lines_) return;
  const QSize before = GridSize();
  lines_ = Lines;
  if (GridSize() != before) updateGeometry();
  update();
}

QSize TLcdView::GridSize() const {
  int columns = 0;
  for (const QString& line : lines_) columns = std::max(columns, static_cast<int>(line.size()));
  return {columns, static_cast<int>(lines_.size())};
}

QSize TLcdView::sizeHint() const {
  const QFontMetrics metrics(font());
  const QSize grid = GridSize().expandedTo(QSize(4, 1));
  return {grid.width() * metrics.horizontalAdvance(QLatin1Char('M')) + 2 * (kMargin + kPadding),
          grid.height() * metrics.height() + 2 * (kMargin + kPadding)};
}

void TLcdView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBezel);
  const QRect glass = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  painter.fillRect(glass, hasFocus() ? kGlass.lighter(115) : kGlass);
  painter.setPen(kCharacter);
  const QFontMetrics metrics(font());
  const int x = glass.left() + kPadding;
  int y = glass.top() + kPadding + metrics.ascent();
  // A line at a time: the font is of fixed pitch, so every character keeps its column.
  for (const QString& line : lines_) {
    painter.drawText(x, y, line);
    y += metrics.height();
  }
}

}  // namespace Editor
