#pragma once
// Helpers shared by the menu file tests: temporary folders, files, child processes, and
// the sample trees.

#include <functional>
#include <string>
#include <vector>

#include "model/menu_document.h"

namespace MenuFileTest {

// A fresh folder under the test's temporary folder, removed with everything in it.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Name in the folder. Its separators become the system's own, so that the result is the
  // full path messages show.
  std::string operator/(const std::string& Name) const;
  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

// File names are UTF-8, on Windows too.
std::string ReadBytes(const std::string& FileName);
void WriteBytes(const std::string& FileName, const std::string& Bytes);
std::string Fixture(const std::string& Name);

// Splits at CR LF only, the way the writer ends its lines.
std::vector<std::string> SplitCrLf(const std::string& Text);

// POSIX only: runs Work in a forked child. Work returns the text to hand back (for instance an
// error message); an exception's what() is handed back too. Result holds the text, Status the
// child's exit code (0 normal, 1 exception, 77 when Work called SkipChild).
struct TChildResult {
  int Status;
  std::string Text;
};
TChildResult RunInChild(const std::function<std::string()>& Work);
constexpr int kChildSkipped = 77;
// POSIX only, in a child: drops to the unprivileged uid and gid; ends the child with kChildSkipped
// when the system does not allow it.
void BecomeUnprivileged();
constexpr unsigned kUnprivilegedId = 65534;

// root "Main Menu"; File [2] "file" (Open [2], Exit [2] "exit"); Sound [4];
// Mode [6] (Fast [3], Slow [3]).
void BuildWorkedExample(Model::TMenuTree& Tree);
// The same tree in Document, with the caption width of 8 that the fixture worked_example.h,
// its header, is written with.
void BuildWorkedExampleDocument(Model::TMenuDocument& Document);

// A random tree of Count items under the root: captions, styles 0 to 7 and defines drawn
// from texts that survive a write and a read unchanged.
void BuildRandomTree(Model::TMenuTree& Tree, unsigned Seed, int Count);

// Changes what Export would refuse in a tree built by BuildRandomTree: every define becomes
// a C name of its own, and items of the root's style become plain items, and so do radio
// menus without items, which the device cannot tell from those with items.
void MakeExportable(Model::TMenuTree& Tree);

// The tree as text, one node per line in pre-order: depth, caption, style, define.
std::string DescribeTree(const Model::TMenuTree& Tree);

}  // namespace MenuFileTest
