#include "fileio/replacement_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "fileio/path_parts.h"

namespace FileIO {

namespace {

constexpr int kNameAttempts = 100;

// A fresh hidden name next to Target: ".NAME.PID.N.tmp".
std::string HiddenNameNextTo(const std::string& Target) {
  static std::atomic<unsigned> serial{0};
  // Keep the name well within the system's limit whatever the target's length.
  const std::string base = BaseNameOf(Target).substr(0, 100);
  return FolderOf(Target) + "/." + base + "." + std::to_string(::getpid()) + "." +
         std::to_string(serial++) + ".tmp";
}

// The errors with which a file system says it cannot make unnamed files.
bool MeansNoUnnamedFiles(int Error) {
  return Error == EOPNOTSUPP || Error == EISDIR || Error == EINVAL;
}

}  // namespace

TReplacementFile::TReplacementFile(const std::string& Target, TKind Kind, TFileOutput& Output,
                                   mode_t Mode)
    : target_(Target), kind_(Kind) {
  if (Kind == TKind::Named) {
    error_ = CreateNamed(Mode);
    return;
  }
  file_ = TFileDescriptor(Output.CreateUnnamed(FolderOf(Target), Mode));
  if (!file_.IsOpen()) {
    error_ = errno;
    needsNamedFile_ = MeansNoUnnamedFiles(error_);
  }
}

TReplacementFile::~TReplacementFile() {
  if (!hiddenName_.empty()) ::unlink(hiddenName_.c_str());
}

int TReplacementFile::CreateNamed(mode_t Mode) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = HiddenNameNextTo(target_);
    TFileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode));
    if (file.IsOpen()) {
      file_ = std::move(file);
      hiddenName_ = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int TReplacementFile::ReplaceTarget() {
  if (kind_ == TKind::Named) {
    if (!file_.Close()) return errno;
  } else {
    // A target that does not exist yet takes the file's first name, and nothing hidden
    // ever appears; otherwise the name comes first and the rename replaces the target.
    const int error = LinkUnnamedAs(target_);
    if (error != EEXIST) return error;
    if (const int hiddenError = LinkUnnamedUnderHiddenName()) return hiddenError;
  }
  if (::rename(hiddenName_.c_str(), target_.c_str()) != 0) return errno;
  hiddenName_.clear();
  return 0;
}

int TReplacementFile::LinkUnnamedAs(const std::string& Name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return error;
  // Without /proc the descriptor itself is linked, which the system allows privileged
  // processes only.
  if (::linkat(file_.Get(), "", AT_FDCWD, Name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // Whatever the reason, a named file written afresh either works or says why it cannot.
  needsNamedFile_ = true;
  return error;
}

int TReplacementFile::LinkUnnamedUnderHiddenName() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = HiddenNameNextTo(target_);
    const int error = LinkUnnamedAs(name);
    if (error == 0) {
      hiddenName_ = std::move(name);
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

}  // namespace FileIO
