#pragma once
// Runs an external program (a compiler, the walker) and collects what it prints.

#include <filesystem>
#include <string>
#include <vector>

namespace FirmwareTest {

struct TToolResult {
  int ExitCode = -1;  // -1 when the program did not exit normally
  std::string Stdout;
  std::string Stderr;
};

// Runs Argv[0] (looked up on PATH) with its arguments, waits for it, and returns its exit code
// and output. The output passes through files inside Scratch.
TToolResult RunTool(const std::vector<std::string>& Argv, const std::filesystem::path& Scratch);

// True when Name is an executable file in one of PATH's folders.
bool ToolOnPath(const std::string& Name);

}  // namespace FirmwareTest
