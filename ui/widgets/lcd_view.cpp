#include "ui/widgets/lcd_view.h"

#include <QFontDatabase>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>
#include <vector>

#include "model/caption_text.h"
#include "model/charset_table.h"

namespace Editor {

namespace {

// The colours of a backlit character module: pale dots on a blue-green glass, the dots that
// are off faintly visible.
const QColor kGlass(0x1d, 0x4f, 0x3f);
const QColor kDotOn(0xd8, 0xf5, 0xc6);
const QColor kDotOff(0x25, 0x5c, 0x4a);
const QColor kBezel(0x22, 0x22, 0x22);
constexpr int kMargin = 8;    // bezel around the glass
constexpr int kPadding = 8;   // glass around the cells
constexpr int kDot = 2;       // a dot's side
constexpr int kDotPitch = 3;  // from one dot to the next
constexpr int kCellGap = 3;   // between two cells of a row, beyond the dots' own gap
constexpr int kRowGap = 5;    // between two rows of cells
constexpr int kCellWidth = (TLcdView::kDotColumns - 1) * kDotPitch + kDot;
constexpr int kCellHeight = (TLcdView::kDotRows - 1) * kDotPitch + kDot;
// Each dot is sampled from a square of this many pixels of the character drawn large.
constexpr int kSample = 8;
// The share of a square the character must cover for its dot to light.
constexpr double kLitShare = 0.35;
// Room around a character drawn from the screen font.
constexpr int kBitmapMargin = 4;
const QSize kBitmapSize(24, 32);
// The pixel sizes tried for the screen font as a dot font.
constexpr int kSmallestDotSize = 6;
constexpr int kLargestDotSize = 16;
// What a byte without a known character shows, as the device's text does.
constexpr char32_t kUnshown = U'?';
// The character that lights no dot in any font.
constexpr char32_t kBlank = U' ';

}  // namespace

TLcdView::TLcdView(QWidget* Parent) : QWidget(Parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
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
  const QStringList previous = std::exchange(lines_, Lines);
  if (GridSize() != before) {
    updateGeometry();
    update();
    return;
  }
  // A keystroke changes one line: only its cells are drawn again.
  for (int row = 0; row < before.height(); ++row) {
    if (row >= previous.size() || row >= lines_.size() || previous[row] != lines_[row]) {
      update(CellRect(row, 0).united(CellRect(row, before.width() - 1)));
    }
  }
}

void TLcdView::SetByteLines(const std::vector<std::string>& Lines) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(Lines.size()));
  for (const std::string& line : Lines) {
    lines.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  }
  SetLines(lines);
}

void TLcdView::SetCharset(Model::TCharset Charset) {
  if (Charset == charset_) return;
  charset_ = Charset;
  glyphs_.clear();
  update();
}

char32_t TLcdView::ShownCharacter(char16_t Code) const {
  if (Code > 0xFF) return Code;
  const auto byte = static_cast<unsigned char>(Code);
  const Model::TCharsetTable& table = Model::CharsetTable(charset_);
  return table.Kinds[byte] == Model::TCodeKind::Character ? table.Characters[byte] : kUnshown;
}

TLcdView::TDots TLcdView::DotsOfCode(char16_t Code) const {
  const char32_t shown = ShownCharacter(Code);
  if (shown == kBlank) return {};
  ChooseDotFont();
  if (Code <= 0xFF && !QFontMetrics(dotFont_).inFontUcs4(shown)) {
    // The fixed-pitch font lacks the character (A00's katakana mark at 0xDF, say): a character
    // it is typed as, which looks like it (°), is drawn if the font has that.
    for (const char32_t also : Model::CharsetTable(charset_).AlsoTypedAs[Code]) {
      if (QFontMetrics(dotFont_).inFontUcs4(also)) return DotsOf(also);
    }
  }
  return DotsOf(shown);
}

QStringList TLcdView::ShownLines() const {
  QStringList shown;
  for (const QString& line : lines_) {
    std::u32string text;
    for (const QChar c : line) text += ShownCharacter(c.unicode());
    const std::string utf8 = Model::Utf8Of(text);
    shown.append(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }
  return shown;
}

QSize TLcdView::GridSize() const {
  int columns = 0;
  for (const QString& line : lines_) columns = std::max(columns, static_cast<int>(line.size()));
  return {columns, static_cast<int>(lines_.size())};
}

QRect TLcdView::CellRect(int Row, int Column) const {
  return {kMargin + kPadding + Column * (kCellWidth + kCellGap),
          kMargin + kPadding + Row * (kCellHeight + kRowGap), kCellWidth, kCellHeight};
}

QSize TLcdView::sizeHint() const {
  const QSize grid = GridSize().expandedTo(QSize(4, 1));
  return {grid.width() * (kCellWidth + kCellGap) - kCellGap + 2 * (kMargin + kPadding),
          grid.height() * (kCellHeight + kRowGap) - kRowGap + 2 * (kMargin + kPadding)};
}

namespace {

// A character drawn without smoothing, white on black.
QImage Bitmap(const QFont& Font, char32_t Character, QSize Size, QPoint Baseline) {
  QImage image(Size, QImage::Format_Grayscale8);
  image.fill(0);
  QPainter painter(&image);
  painter.setPen(Qt::white);
  painter.setFont(Font);
  painter.drawText(Baseline, QString::fromUcs4(&Character, 1));
  return image;
}

// The smallest rectangle holding every lit pixel; empty for none.
QRect Ink(const QImage& Image) {
  QRect ink;
  for (int y = 0; y < Image.height(); ++y) {
    const uchar* line = Image.constScanLine(y);
    for (int x = 0; x < Image.width(); ++x) {
      if (line[x] > 127) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

}  // namespace

void TLcdView::ChooseDotFont() const {
  if (dotFontChosen_) return;
  dotFontChosen_ = true;
  // A screen font drawn at a few pixels, fully hinted and unsmoothed, is a dot font. The size
  // whose capital H is seven dots high gives the 5 x 8 layout of the controllers (capitals on
  // rows 0 to 6, descenders on row 7); one whose H is five dots wide fills the cell best.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  dotSize_ = 0;
  for (int size = kSmallestDotSize; size <= kLargestDotSize; ++size) {
    font.setPixelSize(size);
    const QRect h = Ink(Bitmap(font, U'H', kBitmapSize, BaselineOf(font)));
    if (h.height() != kDotRows - 1 || h.width() > kDotColumns) continue;
    if (dotSize_ == 0 || h.width() == kDotColumns) dotSize_ = size;
    if (h.width() == kDotColumns) break;
  }
  dotFont_ = font;
  if (dotSize_ > 0) dotFont_.setPixelSize(dotSize_);
}

QPoint TLcdView::BaselineOf(const QFont& Font) {
  return {kBitmapMargin, kBitmapMargin + QFontMetrics(Font).ascent()};
}

bool TLcdView::DotsFromScreenFont(char32_t Character, TDots& Dots) const {
  // At the dot size, or smaller for a character that overflows the cell there, placed on the
  // cell as the H is (its baseline on row 6), moved in only as far as it must. An accent that
  // lifts a capital above the cell loses the empty row between them first, as the
  // controllers' own accented capitals do.
  QFont font = dotFont_;
  for (int size = dotSize_; size >= kSmallestDotSize; --size) {
    font.setPixelSize(size);
    const QPoint baseline = BaselineOf(font);
    const QImage bitmap = Bitmap(font, Character, kBitmapSize, baseline);
    const QRect ink = Ink(bitmap);
    if (ink.isEmpty()) return true;  // a blank
    if (ink.width() > kDotColumns) continue;
    const int left = ink.left() - (kDotColumns - ink.width()) / 2;
    struct TRow {
      int Y;  // in the bitmap
      uint8_t Dots;
    };
    std::vector<TRow> rows;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
      uint8_t dots = 0;
      const uchar* line = bitmap.constScanLine(y);
      for (int column = 0; column < kDotColumns; ++column) {
        if (line[left + column] > 127)
          dots |= static_cast<uint8_t>(1u << (kDotColumns - 1 - column));
      }
      rows.push_back({y, dots});
    }
    // Too tall: first the empty rows inside the character go, then rows that repeat the row
    // above them.
    const auto drop = [&rows](auto Droppable) {
      for (size_t i = 1; rows.size() > kDotRows && i + 1 < rows.size();) {
        if (Droppable(i)) {
          rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
    };
    drop([&rows](size_t i) { return rows[i].Dots == 0; });
    drop([&rows](size_t i) { return rows[i].Dots == rows[i - 1].Dots; });
    if (rows.size() > kDotRows) continue;
    // The last row not below the H's last one goes where that row of the H goes (row 6 is the
    // baseline's row), and the others follow it; clamped into the cell.
    const int hBottom = Ink(Bitmap(font, U'H', kBitmapSize, baseline)).bottom();
    size_t anchor = 0;
    while (anchor + 1 < rows.size() && rows[anchor + 1].Y <= hBottom) ++anchor;
    const int anchorRow = kDotRows - 2 - (hBottom - rows[anchor].Y);
    const int first = std::clamp(anchorRow - static_cast<int>(anchor), 0,
                                 kDotRows - static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) Dots[static_cast<size_t>(first) + i] = rows[i].Dots;
    return true;
  }
  return false;
}

void TLcdView::Light(TDots& Dots, int Row, int Column) {
  Dots[static_cast<size_t>(Row)] |= static_cast<uint8_t>(1u << (kDotColumns - 1 - Column));
}

TLcdView::TDots TLcdView::DotsOf(char32_t Character) const {
  if (const auto found = dots_.constFind(Character); found != dots_.constEnd()) return *found;
  TDots dots{};
  if (Character == kBlank) return dots;
  ChooseDotFont();
  if (dotSize_ == 0 || !DotsFromScreenFont(Character, dots)) {
    // Too large for the cell even small (an ideograph), or no dot size at all: drawn large
    // and smooth in the cell's proportions, each dot lit where it covers enough of its square.
    QFont large = font();
    large.setPixelSize((kDotRows - 1) * kSample);
    QImage image(kDotColumns * kSample, kDotRows * kSample, QImage::Format_Grayscale8);
    image.fill(0);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::white);
      painter.setFont(large);
      painter.drawText(QRect(QPoint(0, 0), QSize(image.width(), (kDotRows - 1) * kSample)),
                       Qt::AlignCenter, QString::fromUcs4(&Character, 1));
    }
    for (int row = 0; row < kDotRows; ++row) {
      for (int column = 0; column < kDotColumns; ++column) {
        int covered = 0;
        for (int y = row * kSample; y < (row + 1) * kSample; ++y) {
          const uchar* line = image.constScanLine(y);
          for (int x = column * kSample; x < (column + 1) * kSample; ++x) covered += line[x];
        }
        if (covered >= kLitShare * 255 * kSample * kSample) Light(dots, row, column);
      }
    }
  }
  dots_.insert(Character, dots);
  return dots;
}

const QPixmap& TLcdView::Glyph(char32_t Code, bool Lit) const {
  const quint32 key = (static_cast<quint32>(Code) << 1) | (Lit ? 1U : 0U);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found.value();
  const TDots dots = Code == kNoCharacter ? TDots{} : DotsOfCode(static_cast<char16_t>(Code));
  QPixmap glyph(kCellWidth, kCellHeight);
  glyph.fill(Lit ? kGlass.lighter(115) : kGlass);
  QPainter painter(&glyph);
  for (int y = 0; y < kDotRows; ++y) {
    for (int x = 0; x < kDotColumns; ++x) {
      const bool on = ((dots[static_cast<size_t>(y)] >> (kDotColumns - 1 - x)) & 1) != 0;
      painter.fillRect(x * kDotPitch, y * kDotPitch, kDot, kDot, on ? kDotOn : kDotOff);
    }
  }
  return glyphs_.insert(key, glyph).value();
}

void TLcdView::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  painter.fillRect(rect(), kBezel);
  const QRect glass = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const bool lit = hasFocus();
  painter.fillRect(glass, lit ? kGlass.lighter(115) : kGlass);
  // Each character's dots are drawn once into a picture of the cell, which is then copied.
  const QSize grid = GridSize();
  for (int row = 0; row < grid.height(); ++row) {
    const QString& line = lines_[row];
    for (int column = 0; column < grid.width(); ++column) {
      const QRect cell = CellRect(row, column);
      if (!Event->rect().intersects(cell)) continue;
      const char32_t code = column < line.size() ? line[column].unicode() : kNoCharacter;
      painter.drawPixmap(cell.topLeft(), Glyph(code, lit));
    }
  }
}

}  // namespace Editor
