#pragma once
// A character LCD drawn on screen: a grid of character cells, each a matrix of 5 x 8 dots with
// gaps between the cells, light dots on a dark glass, as the simulated device's display shows
// it. Each byte shows the character that the display's character set (its ROM) has at that
// code. The project holds no ROM glyph patterns, so a character's dots come from the system's
// fixed-pitch font drawn at the size where it is a 5 x 8 dot font, or, for a character too
// large for that, sampled from the font drawn large.

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/lcd_charset.h"

namespace Editor {

class TLcdView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDotColumns = 5;
  static constexpr int kDotRows = 8;
  // A cell's dots, one row per entry, the leftmost dot in bit 4.
  using TDots = std::array<uint8_t, kDotRows>;

  explicit TLcdView(QWidget* Parent = nullptr);

  // The display's lines, each character standing for the byte of its number (0 to 255, as
  // Latin-1 reads the bytes); all are drawn in a grid as wide as the longest one. A character
  // beyond 255 is drawn as itself.
  void SetLines(const QStringList& Lines);
  const QStringList& Lines() const { return lines_; }
  // The same from the bytes the device puts on the display (TMenuDevice::ByteLines).
  void SetByteLines(const std::vector<std::string>& Lines);

  // What the bytes show: Latin-1 (the default) or a controller's ROM.
  void SetCharset(Model::TCharset Charset);
  Model::TCharset Charset() const { return charset_; }

  // The lines as the display shows them, each byte decoded through the character set; a byte
  // without a known character (a user-defined character, a control code, an unknown code) is
  // shown as "?".
  QStringList ShownLines() const;

  // Where the cell of Column in Row lies in the widget.
  QRect CellRect(int Row, int Column) const;
  // The dots that show Character; a blank shows none.
  TDots DotsOf(char32_t Character) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  // The picture of one cell showing Code (kNoCharacter: an empty cell), on the glass as it is
  // with the focus (Lit) or without.
  static constexpr char32_t kNoCharacter = 0x110000;
  const QPixmap& Glyph(char32_t Code, bool Lit) const;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  QSize GridSize() const;  // columns and rows
  // The character the display shows for the code Code (a byte, or a character beyond 255).
  char32_t ShownCharacter(char16_t Code) const;
  // The dots the code Code is drawn with.
  TDots DotsOfCode(char16_t Code) const;
  // Finds the size at which the fixed-pitch screen font is a 5 x 8 dot font, once: when the
  // first character with dots is drawn, so that a display of blanks (the window's first
  // picture of a new menu) loads no font.
  void ChooseDotFont() const;
  // Character's dots from the screen font drawn at a few pixels; false when it does not fit
  // the cell at any size.
  bool DotsFromScreenFont(char32_t Character, TDots& Dots) const;
  static QPoint BaselineOf(const QFont& Font);
  static void Light(TDots& Dots, int Row, int Column);

  QStringList lines_;
  Model::TCharset charset_ = Model::TCharset::Latin1;
  mutable QHash<char32_t, TDots> dots_;     // found once per character
  mutable QHash<quint32, QPixmap> glyphs_;  // drawn once per code and glass
  mutable bool dotFontChosen_ = false;
  mutable QFont dotFont_;    // the fixed-pitch screen font, unsmoothed
  mutable int dotSize_ = 0;  // its pixel size as a dot font; 0: none fits
};

}  // namespace Editor
