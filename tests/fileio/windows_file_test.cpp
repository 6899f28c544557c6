// The file work on Windows: names beyond ASCII and beyond 260 characters, and the refusals
// Windows brings: read-only files, folders, files another program holds, device names. The
// replace keeps the file's attributes, and a disk that fails leaves the old file and nothing
// else. Run under Wine on Linux.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio/atomic_save.h"
#include "fileio/device_names.h"
#include "fileio/file_error.h"
#include "fileio/file_load.h"
#include "fileio/windows_path.h"
#include "tests/support/test_support.h"

namespace {

using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;
using MenuFileTest::WriteBytes;
using Names = std::vector<std::string>;

const std::string kOld = "/* the user's own menu, which must survive */\r\n";
const std::string kNew = "/* the new menu */\r\n#define MN_FILE 1\r\n";

std::string SaveError(const std::string& Target, const std::string& Bytes,
                      FileIO::TFileOutput& Output = FileIO::SystemFileOutput()) {
  try {
    FileIO::SaveFileAtomically(Target, Bytes, Output);
  } catch (const FileIO::EFileError& error) {
    return error.what();
  }
  return "(no error)";
}

std::string LoadError(const std::string& FileName) {
  try {
    FileIO::LoadFile(FileName);
  } catch (const FileIO::EFileError& error) {
    return error.what();
  }
  return "(no error)";
}

DWORD Attributes(const std::string& FileName) {
  return ::GetFileAttributesW(FileIO::WideFromUtf8(FileName).c_str());
}

TEST(WindowsFiles, NamesBeyondAsciiReadAndWrite) {
  TTempFolder folder;
  for (const std::string name : {"men\xC3\xBC.h", "\xE8\x8F\x9C\xE5\x8D\x95.h"}) {
    SCOPED_TRACE(name);
    const std::string target = folder / name;
    EXPECT_EQ(SaveError(target, kOld), "(no error)");
    EXPECT_EQ(FileIO::LoadFile(target), kOld);
    EXPECT_EQ(SaveError(target, kNew), "(no error)");  // now replacing
    EXPECT_EQ(FileIO::LoadFile(target), kNew);
    // Windows itself has the name as written, not in another code page.
    EXPECT_NE(Attributes(target), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(folder.Entries(), Names{name});
    ASSERT_TRUE(::DeleteFileW(FileIO::WideFromUtf8(target).c_str()));
  }
}

// A name that is not UTF-8 (one a file or a setting kept in a code page) is refused, quoted
// with those bytes written out, before anything is read or made: replaced by U+FFFD each, its
// bytes would name another file.
TEST(WindowsFiles, ANameThatIsNotUtf8IsRefused) {
  TTempFolder folder;
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"men\xFC.h", "men\\xFC.h"},              // Latin-1
      {"cut\xC3.h", "cut\\xC3.h"},              // a character cut short
      {"\xED\xA0\x80.h", "\\xED\\xA0\\x80.h"},  // a UTF-16 surrogate, written as UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Joined by hand: std::filesystem cannot hold such a name either.
    const std::string target = folder.Path() + "\\" + c.name;
    const std::string expected = "The file name \"" + folder.Path() + "\\" + c.shown +
                                 "\" holds bytes that are not UTF-8 text (written \\xNN here), "
                                 "so it names no file.";
    EXPECT_EQ(SaveError(target, kNew), expected);
    EXPECT_EQ(LoadError(target), expected);
    EXPECT_THROW(FileIO::WideFromUtf8(c.name), FileIO::EFileError);
  }
  EXPECT_EQ(folder.Entries(), Names{});
  // Well-formed UTF-8 beyond the Basic Multilingual Plane is a name like any other.
  EXPECT_EQ(FileIO::WideFromUtf8("\xF0\x9F\x93\x9F.h"), L"\U0001F4DF.h");
}

TEST(WindowsFiles, APathLongerThan260CharactersReadsAndWrites) {
  TTempFolder folder;
  std::string path = folder.Path();
  while (path.size() < 400) {
    path += "\\a-folder-with-a-long-name";
    ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + FileIO::WideFromUtf8(path)).c_str(), nullptr))
        << path;
  }
  const std::string target = path + "\\menu.h";
  EXPECT_EQ(SaveError(target, kOld), "(no error)");
  EXPECT_EQ(SaveError(target, kNew), "(no error)");
  EXPECT_EQ(FileIO::LoadFile(target), kNew);
  // Only the file: nothing left beside it.
  WIN32_FIND_DATAW found;
  const HANDLE search =
      ::FindFirstFileW((L"\\\\?\\" + FileIO::WideFromUtf8(path) + L"\\*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::wstring> names;
  do {
    names.emplace_back(found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  EXPECT_EQ(names.size(), 3u);  // ".", ".." and menu.h
  ::DeleteFileW((L"\\\\?\\" + FileIO::WideFromUtf8(target)).c_str());
  while (path.size() > folder.Path().size()) {
    ::RemoveDirectoryW((L"\\\\?\\" + FileIO::WideFromUtf8(path)).c_str());
    path.erase(path.find_last_of('\\'));
  }
}

TEST(WindowsFiles, AReadOnlyFileIsRefusedAndKept) {
  TTempFolder folder;
  const std::string target = folder / "menu.h";
  WriteBytes(target, kOld);
  ASSERT_TRUE(::SetFileAttributesW(FileIO::WideFromUtf8(target).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(SaveError(target, kNew),
            "Cannot create file \"" + target + "\". The file is read-only.");
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});
  EXPECT_EQ(FileIO::LoadFile(target), kOld);  // reading it is fine
  ::SetFileAttributesW(FileIO::WideFromUtf8(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, AFolderIsNeitherSavedOverNorRead) {
  TTempFolder folder;
  const std::string target = folder / "menu.h";
  ASSERT_TRUE(::CreateDirectoryW(FileIO::WideFromUtf8(target).c_str(), nullptr));
  EXPECT_EQ(SaveError(target, kNew), "Cannot create file \"" + target + "\". Is a directory");
  EXPECT_EQ(LoadError(target), "Cannot open file \"" + target + "\". Is a directory");
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});
  EXPECT_NE(Attributes(target) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// Another program that holds a file open without sharing it, until it is destroyed.
class THoldingProgram {
 public:
  explicit THoldingProgram(const std::string& FileName) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!::CreatePipe(&childInput, &input_, &inherit, 0) ||
        !::CreatePipe(&output_, &childOutput, &inherit, 0)) {
      return;
    }
    ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = L"\"" + FileIO::WideFromUtf8(QUINTREL_HOLD_FILE) + L"\" \"" +
                               FileIO::WideFromUtf8(FileName) + L"\"";
    started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                nullptr, &startup, &process_);
    ::CloseHandle(childInput);
    ::CloseHandle(childOutput);
    if (!started_) return;
    char said[5] = {};
    DWORD got = 0;
    holding_ =
        ::ReadFile(output_, said, 4, &got, nullptr) && got == 4 && std::string(said, 4) == "held";
  }
  ~THoldingProgram() {
    ::CloseHandle(input_);  // its standard input ends: it lets go and exits
    if (started_) {
      ::WaitForSingleObject(process_.hProcess, 10000);
      ::CloseHandle(process_.hProcess);
      ::CloseHandle(process_.hThread);
    }
    ::CloseHandle(output_);
  }
  THoldingProgram(const THoldingProgram&) = delete;
  THoldingProgram& operator=(const THoldingProgram&) = delete;

  bool Holding() const { return holding_; }

 private:
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  bool holding_ = false;
};

TEST(WindowsFiles, AFileAnotherProgramHoldsIsRefusedAndKept) {
  TTempFolder folder;
  const std::string target = folder / "menu.h";
  WriteBytes(target, kOld);
  {
    THoldingProgram other(target);
    ASSERT_TRUE(other.Holding());
    // Windows can name the program through the Restart Manager, or only say that it is in
    // use; either way the message starts alike.
    const std::string inUse = "\". The file is in use by another program";
    EXPECT_EQ(SaveError(target, kNew).rfind("Cannot create file \"" + target + inUse, 0), 0u)
        << SaveError(target, kNew);
    EXPECT_EQ(LoadError(target).rfind("Cannot open file \"" + target + inUse, 0), 0u)
        << LoadError(target);
    EXPECT_EQ(folder.Entries(), Names{"menu.h"});
  }
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(SaveError(target, kNew), "(no error)");  // once it has let go
  EXPECT_EQ(ReadBytes(target), kNew);
}

TEST(WindowsFiles, TheReplaceKeepsTheFilesAttributes) {
  TTempFolder folder;
  const std::string target = folder / "menu.h";
  WriteBytes(target, kOld);
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(::SetFileAttributesW(FileIO::WideFromUtf8(target).c_str(), kept));
  ASSERT_EQ(Attributes(target) & kept, kept);
  EXPECT_EQ(SaveError(target, kNew), "(no error)");
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(Attributes(target) & kept, kept);
  EXPECT_EQ(folder.Entries(), Names{"menu.h"});
}

TEST(WindowsFiles, ADeviceNameIsNoTarget) {
  TTempFolder folder;
  for (const std::string name : {"CON", "nul.h", "Com1.txt", "LPT9", "aux .c"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(FileIO::IsWindowsDeviceName(name));
    const std::string message = SaveError(folder / name, kNew);
    EXPECT_NE(message.find(FileIO::DeviceNameReason(name)), std::string::npos) << message;
    EXPECT_NE(LoadError(folder / name).find("It is a character device, not a regular file."),
              std::string::npos);
  }
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(WindowsFiles, ALeftoverOfAnEndedSaveIsRemovedByTheNextSave) {
  TTempFolder folder;
  // Process numbers on Windows are multiples of four well below this one.
  const std::string leftover = ".menu.h.quintrel-4000000000-0.tmp";
  WriteBytes(folder / leftover, "half a menu");
  WriteBytes(folder / "notes.quintrel-1.tmp", "the user's own");  // not one of ours
  EXPECT_EQ(SaveError(folder / "other.h", kNew), "(no error)");
  EXPECT_EQ(folder.Entries(), (Names{"notes.quintrel-1.tmp", "other.h"}));
}

TEST(WindowsFiles, ImportReadsRegularFilesWithinTheLimitOnly) {
  TTempFolder folder;
  const std::string target = folder / "menu.h";
  WriteBytes(target, std::string(100, 'x'));
  EXPECT_EQ(FileIO::LoadFile(target, 100).size(), 100u);
  try {
    FileIO::LoadFile(target, 50);
    ADD_FAILURE() << "a file over the limit was read";
  } catch (const FileIO::EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + target +
                  "\". The file holds 100 bytes, more than the 50 bytes a menu file may hold.");
  }

  // A named pipe with a writer waiting would be read forever; it is refused at once, and
  // written to neither.
  const std::string pipe =
      "\\\\.\\pipe\\quintrel-import-" + std::to_string(::GetCurrentProcessId());
  const HANDLE server = ::CreateNamedPipeW(FileIO::WideFromUtf8(pipe).c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_NE(LoadError(pipe).find("It is a pipe, not a regular file."), std::string::npos)
      << LoadError(pipe);
  EXPECT_NE(SaveError(pipe, kNew).find("is the name of a device on Windows"), std::string::npos)
      << SaveError(pipe, kNew);
  ::CloseHandle(server);
}

// Takes AllowedBytes in all, then fails every write as a full disk does.
class TFullDisk : public FileIO::TFileOutput {
 public:
  explicit TFullDisk(unsigned long AllowedBytes) : left_(AllowedBytes) {}
  bool Write(void* File, const char* Data, unsigned long Size, unsigned long& Written) override {
    if (left_ == 0) {
      ::SetLastError(ERROR_DISK_FULL);
      return false;
    }
    const bool done = TFileOutput::Write(File, Data, std::min(Size, left_), Written);
    left_ -= Written;
    return done;
  }

 private:
  unsigned long left_;
};

TEST(WindowsFiles, ADiskThatFillsUpLeavesTheOldFileAndNothingElse) {
  for (const bool existing : {true, false}) {
    for (const unsigned long allowed : {0ul, 10ul}) {
      SCOPED_TRACE(std::string(existing ? "replacing" : "new") + ", fails after " +
                   std::to_string(allowed) + " bytes");
      TTempFolder folder;
      const std::string target = folder / "menu.h";
      if (existing) WriteBytes(target, kOld);
      TFullDisk disk(allowed);
      EXPECT_EQ(SaveError(target, kNew, disk),
                "Cannot create file \"" + target + "\". No space left on device");
      EXPECT_EQ(folder.Entries(), existing ? Names{"menu.h"} : Names{});
      if (existing) {
        EXPECT_EQ(ReadBytes(target), kOld);
      }
    }
  }
}

}  // namespace
