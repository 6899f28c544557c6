/*
 * Puts given bytes on disk, imports them and turns what happened into a plain record that a test
 * can check. A listener is attached to the tree just for the import, so its count leaves out
 * whatever the test did to the tree before. A menu file error becomes the record's message.
 */
#include "import_probe.h"

#include <fstream>
#include <stdexcept>

#include "menufile/menu_file_error.h"
#include "model/tree_listener.h"
#include "tests/support/menu_shortcuts.h"

namespace HostileImport {

namespace {

// Counts every call a view would get.
class TEventCounter : public Model::TTreeListener {
 public:
  // Announcements made before a change count too, so 0 means that not even the start of one was
  // heard.
  int Count = 0;
  void NodeAboutToBeInserted(Model::TMenuTreeNode*, int) override { ++Count; }
  void NodeInserted(Model::TMenuTreeNode*) override { ++Count; }
  void NodeAboutToBeRemoved(Model::TMenuTreeNode*) override { ++Count; }
  void NodeRemoved(Model::TMenuTreeNode*, int) override { ++Count; }
  void NodeAboutToBeMoved(Model::TMenuTreeNode*, Model::TMenuTreeNode*, int) override { ++Count; }
  void NodeMoved(Model::TMenuTreeNode*) override { ++Count; }
  void NodeChanged(Model::TMenuTreeNode*) override { ++Count; }
  void OptionsChanged() override { ++Count; }
  void TreeAboutToBeReset() override { ++Count; }
  void TreeReset() override { ++Count; }
};

}  // namespace

void WriteFile(const std::string& FileName, const std::string& Bytes) {
  // Binary mode keeps CR, LF and NUL bytes as given, which the line end cases depend on.
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + FileName);
}

TImportOutcome ImportFile(Model::TMenuDocument& Document, const std::string& FileName) {
  TEventCounter counter;
  Document.Tree.AddListener(&counter);
  TImportOutcome outcome;
  try {
    outcome.Skipped = MenuFileTest::ImportMenuFile(Document, FileName);
    outcome.Succeeded = true;
  } catch (const FileIO::EFileError& error) {
    outcome.Error = error.what();
  }
  // Reached after a success and after a caught refusal alike, so the tree does not keep a pointer
  // to the local counter.
  Document.Tree.RemoveListener(&counter);
  outcome.TreeEvents = counter.Count;
  return outcome;
}

TImportOutcome ImportBytes(Model::TMenuDocument& Document, const std::string& Folder,
                           const std::string& Text) {
  const std::string fileName = Folder + "/hostile.h";
  WriteFile(fileName, Text);
  return ImportFile(Document, fileName);
}

std::string FirstLine(const std::string& Message) { return Message.substr(0, Message.find('\n')); }

std::string AfterFirstLine(const std::string& Message) {
  const size_t lineBreak = Message.find('\n');
  // Without this test npos + 1 would wrap to 0, and a message of one line would come back whole.
  return lineBreak == std::string::npos ? std::string() : Message.substr(lineBreak + 1);
}

int WalkedCount(const Model::TMenuTree& Tree) {
  int count = 0;
  // The root is counted too, so a tree with one item gives 2, and a tree without a root gives 0.
  for (const Model::TMenuTreeNode* node = Tree.Root(); node; node = node->NextInPreOrder()) {
    ++count;
  }
  return count;
}

}  // namespace HostileImport
