// Clipboard bytes from any program: counts, lengths and sizes beyond what a paste takes are
// refused with their message before anything is made for them, and bytes that are no
// subtree are refused whole. What a window copies reads back as it was.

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
}

}  // namespace
