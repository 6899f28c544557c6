// quintrel-cli.exe, built for Windows and run under Wine, writes the very bytes the Linux build
// writes: the worked example and generated trees, converted to both dialects, to standard
// output and to a file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/menu_export.h"
#include "model/menu_document.h"
#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

namespace {

using MenuFileTest::Fixture;
using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;
using MenuFileTest::WriteBytes;

// Where two texts first differ, for a readable failure.
std::string FirstDifference(const std::string& A, const std::string& B) {
  // Counts the leading bytes the two texts share, never running past the shorter one. "abc"
  // against "abd" gives "byte 2 of 3 and 3".
  size_t at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
  // Both texts must end together to count as equal. When one is a prefix of the other the loop
  // stops at its end, so "ab" against "abc" reports "byte 2 of 2 and 3".
  if (at == A.size() && at == B.size()) return "none";
  return "byte " + std::to_string(at) + " of " + std::to_string(A.size()) + " and " +
         std::to_string(B.size());
}

// RunLinux and RunWindows take the same argument list and put their own program in front, so a
// test compares two runs that differ in nothing but the program started.
class SameBytesOnWindows : public ::testing::Test {
 protected:
  FirmwareTest::TToolResult RunLinux(std::vector<std::string> Args) {
    Args.insert(Args.begin(), QUINTREL_CLI);
    return FirmwareTest::RunTool(Args, output.Path());
  }
  FirmwareTest::TToolResult RunWindows(std::vector<std::string> Args) {
    // Wine is the process that gets started; the Windows program is its first argument and the
    // test's arguments follow.
    Args.insert(Args.begin(), {QUINTREL_WINE, QUINTREL_WINDOWS_CLI});
    return FirmwareTest::RunTool(Args, output.Path());
  }

  // The worked example in both dialects, and generated trees written in both by Export.
  std::vector<std::string> Inputs() {
    std::vector<std::string> files;
    for (const char* name : {"worked_example.h", "worked_example_c.h"}) {
      files.push_back(folder / name);
      WriteBytes(files.back(), Fixture(name));
    }
    // The seed also chooses the dialect the tree is written in: 3 gives Flash, 11 gives StandardC.
    for (const unsigned seed : {3u, 11u}) {
      Model::TMenuDocument document;
      MenuFileTest::BuildRandomTree(document.Tree, seed, 200);
      MenuFileTest::MakeExportable(document.Tree);
      document.Options.CaptionWidth = 14;
      document.SetDialect(seed == 3u ? Model::TMenuDialect::Flash : Model::TMenuDialect::StandardC);
      files.push_back(folder / ("generated_" + std::to_string(seed) + ".h"));
      Document::Export(document, files.back());
    }
    return files;
  }

  TTempFolder folder;
  TTempFolder output;
};

// The Linux standard output is the reference for both Windows runs. Four inputs in two dialects
// make eight rounds of three runs each.
TEST_F(SameBytesOnWindows, ConvertWritesTheLinuxBytesInBothDialects) {
  for (const std::string& input : Inputs()) {
    for (const std::string dialect : {"flash", "c"}) {
      SCOPED_TRACE(input + " to " + dialect);
      const auto onLinux = RunLinux({"convert", "--dialect", dialect, input, "-o", "-"});
      // An assertion, since without a good reference the comparisons below mean nothing; the
      // Windows checks are expectations, so one failure still lets the others report.
      ASSERT_EQ(onLinux.ExitCode, 0) << onLinux.Stderr;
      // Keeps two empty or nearly empty outputs from passing as the same bytes.
      ASSERT_GT(onLinux.Stdout.size(), 500u);

      const auto toStandardOutput = RunWindows({"convert", "--dialect", dialect, input, "-o", "-"});
      EXPECT_EQ(toStandardOutput.ExitCode, 0) << toStandardOutput.Stderr;
      // Comparing inside EXPECT_TRUE keeps a failure to one position instead of printing both
      // texts whole.
      EXPECT_TRUE(toStandardOutput.Stdout == onLinux.Stdout)
          << "standard output differs at "
          << FirstDifference(toStandardOutput.Stdout, onLinux.Stdout);

      const std::string file = folder / "windows.h";
      const auto toFile = RunWindows({"convert", "--dialect", dialect, input, "-o", file});
      EXPECT_EQ(toFile.ExitCode, 0) << toFile.Stderr;
      const std::string written = ReadBytes(file);
      EXPECT_TRUE(written == onLinux.Stdout)
          << "the file differs at " << FirstDifference(written, onLinux.Stdout);
    }
  }
}

TEST_F(SameBytesOnWindows, CheckReportsTheSameProblems) {
  std::string text = Fixture("worked_example.h");
  text.replace(text.find("/*DEF exit*/"), 12, "/*DEF file*/");
  const std::string spoiled = folder / "names.h";
  WriteBytes(spoiled, text);
  const auto onLinux = RunLinux({"check", spoiled});
  const auto onWindows = RunWindows({"check", spoiled});
  EXPECT_EQ(onLinux.ExitCode, 1);
  EXPECT_EQ(onWindows.ExitCode, 1);
  // Pins the reported problem itself, so that the equality below cannot hold merely because both
  // programs said nothing.
  EXPECT_NE(onLinux.Stdout.find("its define writes the name MN_FILE"), std::string::npos);
  EXPECT_EQ(onWindows.Stdout, onLinux.Stdout);
}

}  // namespace
