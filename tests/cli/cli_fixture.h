#pragma once
// What the tests of quintrel-cli share: running the built program in a folder of their own,
// and menu files made from the fixtures.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/tool_run.h"

namespace CliTest {

class TCliTest : public ::testing::Test {
 protected:
  // Runs the program with Args; its output is captured in its own folder.
  FirmwareTest::TToolResult Run(std::vector<std::string> Args) {
    Args.insert(Args.begin(), QUINTREL_CLI);
    return FirmwareTest::RunTool(Args, output.Path());
  }

  // The worked example with each (from, to) replacement made, written as Name in the folder.
  std::string Edited(const std::string& Name,
                     const std::vector<std::pair<std::string, std::string>>& Changes) {
    std::string text = MenuFileTest::Fixture("worked_example.h");
    for (const auto& [from, to] : Changes) {
      const size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    const std::string path = folder / Name;
    MenuFileTest::WriteBytes(path, text);
    return path;
  }

  // The worked example with From replaced by To, written as Name in the folder.
  std::string Spoiled(const std::string& Name, const std::string& From, const std::string& To) {
    return Edited(Name, {{From, To}});
  }

  // The fixture FixtureName copied into the folder.
  std::string Copy(const std::string& FixtureName) {
    const std::string path = folder / FixtureName;
    MenuFileTest::WriteBytes(path, MenuFileTest::Fixture(FixtureName));
    return path;
  }

  MenuFileTest::TTempFolder folder;  // the files the program reads and writes
  MenuFileTest::TTempFolder output;  // its captured output
};

}  // namespace CliTest
