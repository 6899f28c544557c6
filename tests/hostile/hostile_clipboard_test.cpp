// Clipboard bytes from any program: counts, lengths and sizes beyond what a paste takes are
// refused with their message before anything is made for them, and bytes that are no
// subtree are refused whole. What a window copies reads back as it was, values and kept marks
// included, and what it copied before values existed still reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heap_peak.h"
#include "model/subtree_bytes.h"

namespace {

using Model::TNodeRecord;

// Big-endian 32-bit fields, as the clipboard carries them.
std::string Fields(const std::vector<uint32_t>& Values) {
  std::string bytes;
  for (uint32_t value : Values) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  return bytes;
}

constexpr uint32_t kMagic = 0x51535431;
constexpr uint32_t kValuesMagic = 0x51535631;
constexpr size_t kMebibyte = size_t{1} << 20;

// The message SubtreeFromBytes refuses Bytes with, and the most the heap grew meanwhile.
struct TRefusal {
  std::string Message;
  size_t HeapGrowth = 0;
};

TRefusal Refusal(const std::string& Bytes) {
  TRefusal refusal;
  HeapPeak::ResetPeak();
  const size_t before = HeapPeak::LiveBytes();
  try {
    Model::SubtreeFromBytes(Bytes);
    refusal.Message = "(read)";
  } catch (const Model::ESubtreeBytesError& error) {
    refusal.Message = error.what();
  }
  refusal.HeapGrowth = HeapPeak::PeakBytes() - before;
  return refusal;
}

struct TCase {
  const char* Name;
  std::string Bytes;
  std::string Message;
};

TEST(HostileClipboard, BeyondTheBoundsOrDamagedIsRefusedBeforeAnythingIsMade) {
  const std::string damaged = "The menu items on the clipboard are damaged.";
  const std::vector<TCase> cases = {
      {"ten million items", Fields({kMagic, 10000000, 0, 2, 0, 0}),
       "The clipboard holds 10000000 menu items; a paste takes at most 1000000."},
      {"a million items in a few bytes", Fields({kMagic, 1000000, 0, 2, 0, 0}), damaged},
      {"a caption of 100 MiB", Fields({kMagic, 1, 0, 2, 100 << 20, 0}),
       "An item on the clipboard has a caption of 104857600 bytes; a paste takes at most 65536."},
      {"a define of 4 GiB", Fields({kMagic, 1, 0, 2, 0, 0xFFFFFFFE}),
       "An item on the clipboard has a define of 4294967294 bytes; a paste takes at most 65536."},
      {"a caption longer than the bytes", Fields({kMagic, 1, 0, 2, 1000}) + "abcd", damaged},
      {"65 MiB", Fields({kMagic, 1, 0, 2, 0, 0}) + std::string(65 * kMebibyte, '\0'),
       "The clipboard holds 65 MiB of menu items; a paste takes at most 64 MiB."},
      {"no items", Fields({kMagic, 0}), damaged},
      {"wrong magic", Fields({kMagic + 1, 1, 0, 2, 0, 0}), damaged},
      {"a second top item", Fields({kMagic, 2, 0, 2, 0, 0, 0, 2, 0, 0}), damaged},
      {"cut short", Fields({kMagic, 1, 0, 2, 0}), damaged},
  };
  for (const TCase& c : cases) {
    const TRefusal refusal = Refusal(c.Bytes);
    EXPECT_EQ(refusal.Message, c.Message) << c.Name;
    // Nothing in proportion to what the bytes announce, nor a copy of them.
    EXPECT_LT(refusal.HeapGrowth, size_t{64} << 10) << c.Name;
  }
}

// One item "T" at depth 0, style 2, then the values' section with Entry as its one entry.
std::string OneItemWithEntry(const std::vector<uint32_t>& Entry) {
  return Fields({kMagic, 1, 0, 2, 1}) + "T" + Fields({0, kValuesMagic, 1}) + Fields(Entry);
}

TEST(HostileClipboard, ADamagedOrBoundlessValueSectionIsRefused) {
  const std::string damaged = "The menu items on the clipboard are damaged.";
  // A number entry: index, kept, kind, minimum, maximum, step, default, decimals, then the
  // unit's length, the count of choices and the default choice.
  const std::vector<uint32_t> number = {0, 1, 1, 0, 10, 1, 5, 0, 0, 0, 0};
  const auto with = [&number](size_t Field, uint32_t Value) {
    std::vector<uint32_t> entry = number;
    entry[Field] = Value;
    return OneItemWithEntry(entry);
  };
  std::string twoEntries = Fields({kMagic, 1, 0, 2, 0, 0, kValuesMagic, 2});
  const std::vector<TCase> cases = {
      {"an index beyond the items", with(0, 1), damaged},
      {"kept neither 0 nor 1", with(1, 2), damaged},
      {"an unknown kind", with(2, 3), damaged},
      {"a unit of 100 MiB", with(8, 100 << 20),
       "An item on the clipboard has a unit of 104857600 bytes; a paste takes at most 65536."},
      {"a unit longer than the bytes", with(8, 40), damaged},
      {"a billion choices in a few bytes", with(9, 1000000000), damaged},
      {"a choice of 4 GiB", OneItemWithEntry({0, 0, 2, 0, 0, 1, 0, 0, 0, 1, 0xFFFFFFFE, 0}),
       "An item on the clipboard has a choice of 4294967294 bytes; a paste takes at most 65536."},
      {"cut short", OneItemWithEntry(number).substr(0, OneItemWithEntry(number).size() - 2),
       damaged},
      {"more entries than items", twoEntries + Fields(number) + Fields(number), damaged},
      {"the same item twice",
       Fields({kMagic, 2, 0, 2, 0, 0, 1, 2, 0, 0, kValuesMagic, 2}) + Fields(number) +
           Fields(number),
       damaged},
  };
  for (const TCase& c : cases) {
    const TRefusal refusal = Refusal(c.Bytes);
    EXPECT_EQ(refusal.Message, c.Message) << c.Name;
    EXPECT_LT(refusal.HeapGrowth, size_t{64} << 10) << c.Name;
  }
  // Choices beyond the bound, all of them together, are refused as they are counted.
  std::string many = Fields({kMagic, 2, 0, 2, 0, 0, 1, 2, 0, 0, kValuesMagic, 2});
  for (uint32_t item = 0; item < 2; ++item) {
    many += Fields({item, 0, 2, 0, 0, 1, 0, 0, 0, Model::kMostClipboardChoices / 2 + 1});
    for (uint32_t c = 0; c <= Model::kMostClipboardChoices / 2; ++c) many += Fields({0});
    many += Fields({0});
  }
  EXPECT_EQ(Refusal(many).Message,
            "The clipboard holds more than 1000000 choices; a paste takes at most 1000000.");
}

// Items with values carry them after the items: the items' bytes are what a subtree without
// values makes, so a reader that knows nothing of values reads the same items; without values,
// the bytes are those of before.
TEST(HostileClipboard, ValuesAndKeptMarksAreCarriedAfterTheItems) {
  Model::TItemValue unset;
  unset.Minimum = -7;  // a value of no kind keeps what it held, as Duplicate keeps it
  const std::vector<TNodeRecord> records = {
      {0, "Settings", 7, "settings"},
      {1, "Temp", 2, "temp",
       Model::NumberValue(-200, 500, 5, 200, 1,
                          "\xB0"
                          "C"),
       true},
      {1, "Volume", 2, "", Model::NumberValue(0, 100, 10, 50), false},
      {1, "Sound", 4, "", {}, true},
      {1, "Language", 2, "", Model::ChoiceValue({"English", "Deutsch", ""}, 1), true},
      {2, "Other", 2, "", unset, false},
      {1, "Info", 2, ""},
  };
  const std::string bytes = Model::SubtreeBytes(records);
  EXPECT_EQ(Model::SubtreeFromBytes(bytes), records);
  std::vector<TNodeRecord> plain = records;
  for (TNodeRecord& record : plain)
    record = {record.Depth, record.Caption, record.Style, record.Define};
  const std::string plainBytes = Model::SubtreeBytes(plain);
  EXPECT_EQ(bytes.substr(0, plainBytes.size()), plainBytes);
  EXPECT_EQ(bytes.substr(plainBytes.size(), 8), Fields({kValuesMagic, 5}));
  EXPECT_EQ(plainBytes, Fields({kMagic, 7, 0, 7, 8}) + "Settings" + Fields({8}) + "settings" +
                            Fields({1, 2, 4}) + "Temp" + Fields({4}) + "temp" + Fields({1, 2, 6}) +
                            "Volume" + Fields({0, 1, 4, 5}) + "Sound" + Fields({0, 1, 2, 8}) +
                            "Language" + Fields({0, 2, 2, 5}) + "Other" + Fields({0, 1, 2, 4}) +
                            "Info" + Fields({0}));
  // Bytes after the items that are no values' section are passed over, as they always were.
  EXPECT_EQ(Model::SubtreeFromBytes(plainBytes + "QSV2 and more"), plain);
  EXPECT_EQ(Model::SubtreeFromBytes(plainBytes + "QS"), plain);
}

TEST(HostileClipboard, TextsUpToTheBoundAreCarried) {
  const std::string longest(Model::kMostClipboardText, 'x');
  const std::vector<TNodeRecord> records = {
      {0, "Top", 2, "TOP"}, {1, longest, 3, ""}, {2, "", 4, longest}, {1, "Last", 2, ""}};
  EXPECT_EQ(Model::SubtreeFromBytes(Model::SubtreeBytes(records)), records);
  // An empty text may come as the length that stands for none.
  EXPECT_EQ(Model::SubtreeFromBytes(Fields({kMagic, 1, 0, 2, 0xFFFFFFFF, 0})),
            (std::vector<TNodeRecord>{{0, "", 2, ""}}));
}

TEST(HostileClipboard, CopyRefusesWhatAPasteWouldRefuse) {
  const std::string tooLong(Model::kMostClipboardText + 1, 'x');
  try {
    Model::SubtreeBytes({{0, "Top", 2, ""}, {1, tooLong, 2, ""}});
    FAIL() << "a caption beyond the bound was copied";
  } catch (const Model::ESubtreeBytesError& error) {
    EXPECT_STREQ(error.what(),
                 "An item of the subtree has a caption of 65537 bytes; the clipboard carries at "
                 "most 65536.");
  }
  std::vector<TNodeRecord> many(Model::kMostClipboardItems + 1, {1, "", 2, ""});
  many.front().Depth = 0;
  EXPECT_THROW(Model::SubtreeBytes(many), Model::ESubtreeBytesError);
  // A unit or a choice beyond the bound, and choices beyond theirs.
  const std::vector<std::pair<Model::TItemValue, std::string>> values = {
      {Model::NumberValue(0, 10, 1, 0, 0, tooLong),
       "An item of the subtree has a unit of 65537 bytes; the clipboard carries at most 65536."},
      {Model::ChoiceValue({"A", tooLong}),
       "An item of the subtree has a choice of 65537 bytes; the clipboard carries at most "
       "65536."},
      {Model::ChoiceValue(std::vector<std::string>(Model::kMostClipboardChoices + 1, "")),
       "The subtree has 1000001 choices; the clipboard carries at most 1000000."},
  };
  for (const auto& [value, message] : values) {
    try {
      Model::SubtreeBytes({{0, "Top", 2, "", value}});
      ADD_FAILURE() << message;
    } catch (const Model::ESubtreeBytesError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
