#pragma once
// The file that takes a target's new content before it replaces the target.

#include <sys/types.h>

#include <string>

#include "fileio/file_descriptor.h"
#include "fileio/file_output.h"

namespace FileIO {

// Created in the target's folder, so that putting it in place is a rename within one file
// system. An unnamed file gets a name only once it is complete, so a crash before that
// leaves nothing behind. A named one is a hidden file next to the target, removed on every
// path the program itself sees.
class TReplacementFile {
 public:
  enum class TKind { Unnamed, Named };

  // Creates the file with Mode (less the umask); on failure Fd() is below 0 and Error()
  // holds the errno.
  TReplacementFile(const std::string& Target, TKind Kind, TFileOutput& Output, mode_t Mode = 0666);
  ~TReplacementFile();
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  int Fd() const { return file_.Get(); }
  int Error() const { return error_; }
  // The file system cannot make an unnamed file here, nor give one a name: a named file
  // will do instead.
  bool NeedsNamedFile() const { return needsNamedFile_; }

  // Puts the written and synced file in the target's place: afterwards the target holds
  // the new content, before it the old. Returns 0 or an errno; an unnamed file that cannot
  // be given a name sets NeedsNamedFile().
  int ReplaceTarget();

 private:
  int LinkUnnamedAs(const std::string& Name);
  int LinkUnnamedUnderHiddenName();
  int CreateNamed(mode_t Mode);

  std::string target_;
  TKind kind_;
  TFileDescriptor file_;
  int error_ = 0;
  bool needsNamedFile_ = false;
  // The hidden name the file has while it is not yet in place; empty when it has none.
  std::string hiddenName_;
};

}  // namespace FileIO
