// Paths as messages show them: whole when short, the start and the file name when long.

#include "fileio/full_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FileIO::kLongestPathInMessages;
using FileIO::ShortenedPath;

// n folders named "folder<i>", then Name.
std::string Nested(int n, const std::string& Name) {
  // Nested(2, "menu.h") gives "/folder0/folder1/menu.h"; with 450 folders the path comes to 4397
  // bytes.
  std::string path;
  for (int i = 0; i < n; ++i) path += "/folder" + std::to_string(i);
  return path + "/" + Name;
}

bool IsValidUtf8(const std::string& Text) {
  for (size_t i = 0; i < Text.size();) {
    const unsigned char lead = static_cast<unsigned char>(Text[i]);
    // The lead byte's top bits give the character's length: 0xC3 >> 5 is 6, so two bytes. If the
    // text was cut after 0xC3, either the end comes too early or the next byte, such as a dot,
    // fails the 10xxxxxx test below.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    if (i + length > Text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(Text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

struct TPathCase {
  const char* Name;
  std::string Path;
  std::string Start;  // what the shortened path begins with
  std::string End;    // and ends with
};

TEST(ShortenedPath, KeepsTheStartAndTheFileNameOfALongPath) {
  const std::string longName = std::string(200, 'n') + ".h";
  const std::string umlauts = "/\xC3\xA4\xC3\xB6\xC3\xBC";  // two-byte UTF-8 characters
  std::string accented;
  while (accented.size() < 400) accented += umlauts;
  // Each path has to exceed kLongestPathInMessages, or it would come back whole, without the dots
  // expected below. The shortest is longName with 202 bytes.
  const TPathCase cases[] = {
      {"4.5 KB of folders", Nested(450, "menu.h"), "/folder0/folder1/folder2/", ".../menu.h"},
      {"a long file name", "/home/user/" + longName, "/home/user/", "nnnn.h"},
      {"a long name without folders", longName, "nnnn", "nnnn.h"},
      {"characters of two bytes", accented + "/menu.h", "/\xC3\xA4\xC3\xB6", ".../menu.h"},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string shown = ShortenedPath(c.Path);
    EXPECT_LE(shown.size(), kLongestPathInMessages);
    // With 0 as its last argument rfind tries only the first position, so this passes just when
    // the text begins with Start.
    EXPECT_EQ(shown.rfind(c.Start, 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - c.End.size()), c.End) << shown;
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    EXPECT_TRUE(IsValidUtf8(shown)) << shown;
  }
}

TEST(ShortenedPath, LeavesAShortPathWhole) {
  // A path of exactly the limit still counts as short.
  const std::string exactly(kLongestPathInMessages, 'p');
  for (const std::string& path : {std::string("/tmp/menu.h"), std::string("menu.h"), exactly}) {
    EXPECT_EQ(ShortenedPath(path), path);
  }
}

}  // namespace
