// Fuzzer for the menu engine (engine/qmenu.c) as the editor builds it: any bytes as the Menu
// and SubMenuDefine tables, with any caption width, row and pair counts, driven by any keys,
// display sizes and settings. The tables, the table description and the engine's state each
// sit in a heap block of exactly their size, so that AddressSanitizer stops any read or write
// beyond them. After every step the state must hold: the cursor on a row of the level shown
// that is not a spacer, the levels within the rows, no deeper than the engine allows, and the
// display in one buffer equal to the display line by line.
//
// Input: caption width (0 to 31), display rows, row count, pair count, the Menu rows, the
// SubMenuDefine pairs, then steps.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/qmenu.h"
#include "fuzz/fuzz_check.h"

namespace {

using FuzzCheck::ExpectEqual;
using FuzzCheck::Fail;

// Hands out the input's bytes one by one, then zeros.
class TBytes {
 public:
  TBytes(const uint8_t* Data, size_t Size) : data_(Data), size_(Size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A heap block of exactly Size bytes, filled from Bytes.
std::unique_ptr<unsigned char[]> Block(TBytes& Bytes, size_t Size) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[Size == 0 ? 1 : Size]);
  for (size_t i = 0; i < Size; ++i) block[i] = Bytes.Next();
  return block;
}

std::string Line(const qmenu& M, unsigned char Row) {
  std::string line(qmenu_columns(&M), '#');
  qmenu_line(&M, Row, line.data());
  return line;
}

void CheckState(const qmenu& M, const qmenu_tables& T) {
  if (M.depth >= QMENU_DEPTH) Fail("depth " + std::to_string(M.depth));
  if (M.rows < 1) Fail("a display without rows");
  if (M.first > M.end || M.end > T.rows) {
    Fail("level " + std::to_string(M.first) + " to " + std::to_string(M.end) + " of " +
         std::to_string(T.rows) + " rows");
  }
  const unsigned char cursor = M.cursor;
  if (cursor != QMENU_NONE) {
    if (cursor < M.first || cursor >= M.end) Fail("cursor outside its level");
    const unsigned char kind = T.menu[static_cast<size_t>(cursor) * (T.caption + 1) + T.caption];
    if (kind == 4) Fail("cursor on a spacer");
    if (cursor < M.top || cursor - M.top >= M.rows) {
      Fail("cursor scrolled out of view");
    }
  } else if (M.top != M.first) {
    Fail("a level without a cursor scrolled");
  }
  ExpectEqual<int>(qmenu_cursor(&M), cursor == QMENU_NONE ? 0 : cursor + 1, "the cursor's MenuID");

  // The whole display, with one guard byte after it, against the lines one by one.
  const size_t columns = qmenu_columns(&M);
  std::string display(M.rows * columns + 1, '#');
  qmenu_render(&M, display.data());
  ExpectEqual<std::string>(display.substr(M.rows * columns), "#", "the byte after the display");
  int cursorLines = 0;
  for (unsigned char row = 0; row < M.rows; ++row) {
    const std::string line = Line(M, row);
    ExpectEqual<std::string>(display.substr(row * columns, columns), line, "a rendered line");
    if (line[0] == QMENU_CURSOR_GLYPH) ++cursorLines;
    for (const char c : line) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || (b >= 0x7F && b < 0xA0)) Fail("a control code on the display");
    }
  }
  if (cursorLines > 1) Fail("two cursor lines");
  if (cursor == QMENU_NONE && cursorLines != 0) Fail("a cursor line without a cursor");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TBytes bytes(Data, Size);
  const size_t caption = bytes.Next() % 32;
  const auto displayRows = static_cast<unsigned char>(bytes.Next() % 65);
  const unsigned char rows = bytes.Next();
  const unsigned char pairCount = bytes.Next();
  const auto menu = Block(bytes, rows * (caption + 1));
  const auto pairs = Block(bytes, 2 * static_cast<size_t>(pairCount));
  const std::unique_ptr<qmenu_tables> tables(new qmenu_tables{
      menu.get(), pairs.get(), caption, rows, pairCount, nullptr, nullptr, nullptr, nullptr, 0, 0});
  const std::unique_ptr<qmenu> m(new qmenu);
  std::memset(m.get(), 0, sizeof(qmenu));

  qmenu_reset(m.get(), tables.get(), displayRows);
  CheckState(*m, *tables);
  qmenu_radio_links(tables.get());
  std::unique_ptr<char[]> line(new char[qmenu_columns(m.get()) + 1]);
  while (!bytes.Empty()) {
    const uint8_t step = bytes.Next();
    switch (step % 8) {
      case 0:
      case 1:
      case 2:
      case 3:
        qmenu_press(m.get(), static_cast<unsigned char>(step % 4));
        break;
      case 4:
        qmenu_set_rows(m.get(), bytes.Next());
        break;
      case 5: {
        const unsigned char id = bytes.Next();
        qmenu_set_on(m.get(), id, step & 8);
        if (qmenu_is_on(m.get(), id) && (id == 0 || id > rows)) Fail("a mark beyond the rows");
        const unsigned char picked = qmenu_picked(m.get(), id);
        if (picked != 0 && !qmenu_is_on(m.get(), picked)) Fail("a picked item that is off");
        break;
      }
      case 6: {
        const unsigned char pair = bytes.Next(), row = bytes.Next();
        const unsigned char opens = qmenu_opens(tables.get(), pair, row);
        if (opens != QMENU_NONE && opens >= pairCount) Fail("a row opens a pair beyond the table");
        break;
      }
      case 7:
        qmenu_draw(m.get(), line.get(), [](unsigned char) {});
        break;
    }
    CheckState(*m, *tables);
  }
  return 0;
}
