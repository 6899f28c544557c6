#pragma once
// A temporary folder of the test's own, removed with everything in it when the object dies.

#include <filesystem>
#include <string>

namespace FirmwareTest {

class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes Content to the file Name inside the folder, byte for byte, and returns its path.
  std::filesystem::path WriteFile(const std::string& Name, const std::string& Content) const;

 private:
  std::filesystem::path path_;
};

// The whole content of a file, byte for byte.
std::string ReadWholeFile(const std::filesystem::path& File);

}  // namespace FirmwareTest
