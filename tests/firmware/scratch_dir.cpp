/*
 * Creates a uniquely named folder under the system's temporary directory, writes files into it and
 * deletes the whole tree in the destructor. Failures to create, write or read are thrown.
 */
#include "tests/firmware/scratch_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace FirmwareTest {

TScratchDir::TScratchDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "quintrel-firmware-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  }
  path_ = pattern;
}

TScratchDir::~TScratchDir() {
  // The error_code overload reports failure without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TScratchDir::WriteFile(const std::string& Name,
                                             const std::string& Content) const {
  const std::filesystem::path file = path_ / Name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Content;
  // Flushing first brings out errors of buffered writes.
  if (!out.flush()) throw std::runtime_error("Cannot write " + file.string());
  return file;
}

std::string ReadWholeFile(const std::filesystem::path& File) {
  std::ifstream in(File, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + File.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace FirmwareTest
