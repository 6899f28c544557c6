/*
 * Starts a program with CreateProcessW, waits for it, and reads back what it printed. Windows
 * passes one command line instead of an argument list, so each argument is quoted before the
 * joining and the child's own parser takes them apart again. Standard input is NUL, and the two
 * outputs are files in Scratch with fixed names, so overlapping runs need separate folders.
 */
#include "tests/support/tool_run.h"

#include <windows.h>

#include <stdexcept>

#include "fileio/windows_path.h"
#include "tests/support/test_support.h"

namespace FirmwareTest {

namespace {

// Arg quoted so that the C runtime's and CommandLineToArgvW's parsers give it back as it is.
std::wstring Quoted(const std::wstring& Arg) {
  // An empty argument needs quotes too, or it would vanish from the command line.
  if (!Arg.empty() && Arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return Arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : Arg) {
    // Backslashes are held back until the next character shows how to write them: one before a
    // quote becomes three and then the quote, while one before a letter stays single.
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // The closing quote follows, so trailing backslashes are doubled; otherwise the last one would
  // escape it.
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// Owns a handle and closes it once, hence no copies. Both null and INVALID_HANDLE_VALUE count as
// no handle.
class THandle {
 public:
  explicit THandle(HANDLE Handle) : handle_(Handle) {}
  ~THandle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) ::CloseHandle(handle_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A file the child inherits as one of its standard handles.
HANDLE InheritableFile(const std::wstring& Path, DWORD Access, DWORD Disposition) {
  // TRUE marks the handle as inheritable; without it the child could not use it as a standard
  // handle.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Read sharing matters because RunTool reads the output files while its own write handles are
  // still open.
  const HANDLE file = ::CreateFileW(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a standard handle");
  return file;
}

}  // namespace

TToolResult RunTool(const std::vector<std::string>& Argv, const std::filesystem::path& Scratch) {
  const std::filesystem::path outFile = Scratch / "tool-stdout.txt";
  const std::filesystem::path errFile = Scratch / "tool-stderr.txt";
  std::wstring commandLine;
  for (const std::string& arg : Argv) {
    commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(FileIO::WideFromUtf8(arg));
  }
  {
    const THandle in(InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING));
    const THandle out(InheritableFile(outFile.wstring(), GENERIC_WRITE, CREATE_ALWAYS));
    const THandle err(InheritableFile(errFile.wstring(), GENERIC_WRITE, CREATE_ALWAYS));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer. The
    // first TRUE lets the child inherit the standard handles.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
      throw std::runtime_error("cannot start " + Argv.at(0));
    }
    // The caller must close both returned handles, the thread's as well, though only the process
    // is waited for.
    const THandle thread(process.hThread);
    const THandle child(process.hProcess);
    ::WaitForSingleObject(child.Get(), INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(child.Get(), &exitCode);
    TToolResult result;
    result.ExitCode = static_cast<int>(exitCode);
    result.Stdout = MenuFileTest::ReadBytes(outFile.u8string());
    result.Stderr = MenuFileTest::ReadBytes(errFile.u8string());
    return result;
  }
}

bool ToolOnPath(const std::string& Name) {
  wchar_t found[MAX_PATH];
  // The result is 0 when nothing is found and a length otherwise, even if the path does not fit
  // the buffer, so its content is not needed.
  return ::SearchPathW(nullptr, FileIO::WideFromUtf8(Name).c_str(), L".exe", MAX_PATH, found,
                       nullptr) > 0;
}

}  // namespace FirmwareTest
