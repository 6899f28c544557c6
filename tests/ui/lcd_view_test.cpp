// The display drawn as a dot-matrix LCD: each byte as the chosen character ROM shows it, in
// character cells of 5 x 8 dots with gaps between them.

#include <QImage>
#include <QTest>

#include "ui/widgets/lcd_view.h"

using Editor::TLcdView;

class LcdViewTest : public QObject {
  Q_OBJECT

 private:
  // The view's picture of the cell in Row at Column.
  static QImage Cell(TLcdView& View, int Row, int Column) {
    View.resize(View.sizeHint());
    return View.grab().toImage().copy(View.CellRect(Row, Column));
  }

  // How many pixels of Cell are lighter than the glass and its dark dots.
  static int LitPixels(const QImage& Cell) {
    int lit = 0;
    for (int y = 0; y < Cell.height(); ++y) {
      for (int x = 0; x < Cell.width(); ++x) lit += qGray(Cell.pixel(x, y)) > 160 ? 1 : 0;
    }
    return lit;
  }

  // The cell drawn for Byte under Charset, alone on a line.
  static QImage ByteCell(unsigned char Byte, Model::TCharset Charset) {
    TLcdView view;
    view.SetCharset(Charset);
    view.SetByteLines({std::string(1, static_cast<char>(Byte))});
    return Cell(view, 0, 0);
  }

 private slots:
  void ShowsEachByteAsTheRomHasIt() {
    TLcdView view;
    view.SetByteLines({"\x5C\x7E\xF5\xDF", std::string("\x80\x01 A", 4)});
    QCOMPARE(view.ShownLines(), QStringList({QStringLiteral("\\~õß"), QStringLiteral("?? A")}));
    view.SetCharset(Model::TCharset::HD44780A00);
    QCOMPARE(view.ShownLines(), QStringList({QStringLiteral("¥→üﾟ"), QStringLiteral("?? A")}));
    view.SetCharset(Model::TCharset::HD44780A02);
    QCOMPARE(view.ShownLines().at(1), QStringLiteral("Б? A"));
    view.SetCharset(Model::TCharset::ST7066_0B);
    QCOMPARE(view.ShownLines().at(0), QStringLiteral("\\~▼α"));
    // The lines are kept as they were given, each character a byte.
    QCOMPARE(view.Lines().at(0), QString::fromLatin1("\x5C\x7E\xF5\xDF"));
  }

  void DrawsTheSameCharacterTheSameUnderAnyRom() {
    // ü: 0xF5 on A00, 0xFC on A02 and in Latin-1, 0x81 on ST7066-0B.
    const QImage u = ByteCell(0xFC, Model::TCharset::Latin1);
    QVERIFY(LitPixels(u) > 0);
    QCOMPARE(ByteCell(0xF5, Model::TCharset::HD44780A00), u);
    QCOMPARE(ByteCell(0xFC, Model::TCharset::HD44780A02), u);
    QCOMPARE(ByteCell(0x81, Model::TCharset::ST7066_0B), u);
    // The same byte is another character elsewhere: õ in Latin-1 and on A02.
    QVERIFY(ByteCell(0xF5, Model::TCharset::Latin1) != u);
    // A byte the display has no known character for is drawn as the device's "?".
    QCOMPARE(ByteCell(0x80, Model::TCharset::HD44780A00), ByteCell('?', Model::TCharset::Latin1));
    // 0xDF on A00, the katakana mark firmware uses as the degree sign, is drawn as a ring
    // when no font here has the mark: never as an empty cell.
    QVERIFY(LitPixels(ByteCell(0xDF, Model::TCharset::HD44780A00)) > 0);
  }

  void DrawsCellsOfDotsWithGapsBetween() {
    TLcdView view;
    view.SetLines({QStringLiteral("H H"), QStringLiteral("   ")});
    const QRect first = view.CellRect(0, 0), second = view.CellRect(0, 1);
    const QRect below = view.CellRect(1, 0);
    QVERIFY(second.left() > first.right() + 1);  // a gap wider than the dots' own
    QVERIFY(below.top() > first.bottom() + 1);
    QCOMPARE(LitPixels(Cell(view, 0, 1)), 0);  // a blank lights no dot
    QCOMPARE(Cell(view, 0, 0), Cell(view, 0, 2));
    // H stands on the rows of a capital, 0 to 6; row 7 is the cursor's.
    const TLcdView::TDots h = view.DotsOf(U'H');
    QVERIFY(h[0] != 0 && h[6] != 0);
    QCOMPARE(h[7], uint8_t(0));
    // Within the cell, unlit dots and the gaps between them are darker than the lit dots.
    const QImage cell = Cell(view, 0, 0);
    QVERIFY(LitPixels(cell) > 0 && LitPixels(cell) < cell.width() * cell.height() / 2);
  }

  void GrowsWithItsLines() {
    TLcdView view;
    view.SetLines({QStringLiteral("0123456789")});
    const QSize ten = view.sizeHint();
    view.SetLines({QStringLiteral("01234567890123456789"), QStringLiteral("x")});
    const QSize twenty = view.sizeHint();
    QVERIFY(twenty.width() > ten.width() && twenty.height() > ten.height());
    QCOMPARE(twenty.width() - ten.width(),
             10 * (view.CellRect(0, 1).left() - view.CellRect(0, 0).left()));
  }
};

QTEST_MAIN(LcdViewTest)
#include "lcd_view_test.moc"
