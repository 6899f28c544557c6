/*
 * Checks the reading and printing of display sizes written as columns x rows. Texts go through
 * ParseDisplaySize, and the sizes it gives are compared with a table or sent back through
 * DisplaySizeName. Refused texts are checked by the full wording of their EDisplaySizeError.
 */
#include "model/display_size.h"

#include <gtest/gtest.h>

#include <string>

using namespace Model;

TEST(DisplaySize, ReadsColumnsByRows) {
  const struct {
    const char* text;
    TDisplaySize size;
  } cases[] = {
      {"16x2", {16, 2}},     {"20X4", {20, 4}},   {"40x2", {40, 2}}, {"1x1", {1, 1}},
      {"255x64", {255, 64}}, {"016x02", {16, 2}}, {"", {}},
  };
  // The empty text is read as the unset size and not refused; leading zeros and a capital X are
  // accepted too.
  for (const auto& c : cases) EXPECT_EQ(ParseDisplaySize(c.text), c.size) << c.text;
  for (const TDisplaySize& offered : kOfferedDisplaySizes) {
    EXPECT_EQ(ParseDisplaySize(DisplaySizeName(offered)), offered);
  }
  EXPECT_EQ(DisplaySizeName({20, 4}), "20x4");
  EXPECT_EQ(DisplaySizeName({}), "");
  EXPECT_FALSE(TDisplaySize{}.IsSet());
}

// Two refusals are told apart: a text of the wrong form is quoted back, while a well-formed one is
// told the ranges. 256x2 is just past the column limit and gets the second message, but 9999999x2
// gets the first.
TEST(DisplaySize, RefusesWhatIsNoSizeAndWhatNoDisplayHas) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"16", "'16' is not a display size; write columns x rows, such as 16x2"},
      {"16x", "'16x' is not a display size; write columns x rows, such as 16x2"},
      {"x2", "'x2' is not a display size; write columns x rows, such as 16x2"},
      {"16 x 2", "'16 x 2' is not a display size; write columns x rows, such as 16x2"},
      {"-16x2", "'-16x2' is not a display size; write columns x rows, such as 16x2"},
      {"16x2x1", "'16x2x1' is not a display size; write columns x rows, such as 16x2"},
      {"0x2", "A display has 1 to 255 columns and 1 to 64 rows, not 0x2."},
      {"16x0", "A display has 1 to 255 columns and 1 to 64 rows, not 16x0."},
      {"256x2", "A display has 1 to 255 columns and 1 to 64 rows, not 256x2."},
      {"16x65", "A display has 1 to 255 columns and 1 to 64 rows, not 16x65."},
      {"9999999x2", "'9999999x2' is not a display size; write columns x rows, such as 16x2"},
  };
  for (const auto& c : cases) {
    try {
      ParseDisplaySize(c.text);
      // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the remaining
      // rows still run.
      ADD_FAILURE() << c.text;
    } catch (const EDisplaySizeError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}
