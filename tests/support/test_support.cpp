/*
 * Gives the tests their temporary folders, whole-file reading and writing, and ready-made menu
 * trees. Trees come either from a fixed example or from a seed, and a random one can be adjusted
 * afterwards so that its defines are distinct names. Files are handled as raw bytes, and paths are
 * UTF-8 strings throughout, converted at each file system call.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "model/menu_styles.h"

namespace MenuFileTest {

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
  // A name no other test, thread or process has: create_directory fails on one that exists.
  static std::random_device entropy;
  // Two 32-bit draws fill the 64-bit seed.
  std::mt19937_64 random((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
  const fs::path base = fs::absolute(fs::path(::testing::TempDir()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / ("menufile-" + std::to_string(random() % 1000000000));
    std::error_code error;
    // False without an error means the name is already taken, so another is tried; a real error,
    // such as a missing base folder, ends the search at once.
    if (fs::create_directory(candidate, error)) {
      path_ = candidate.make_preferred().u8string();
      return;
    }
    if (error) throw std::runtime_error("cannot create a folder in " + base.u8string());
  }
  throw std::runtime_error("no free folder name in " + base.u8string());
}

std::string TTempFolder::operator/(const std::string& Name) const {
  return (fs::u8path(path_) / fs::u8path(Name)).make_preferred().u8string();
}

// The error_code form does not throw on a file system error, which in a destructor would end the
// test program.
TTempFolder::~TTempFolder() {
  std::error_code ignored;
  fs::remove_all(fs::u8path(path_), ignored);
}

std::vector<std::string> TTempFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(path_))) {
    names.push_back(entry.path().filename().u8string());
  }
  // A directory is listed in no fixed order, so sorting lets tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::string& FileName) {
  std::ifstream in(fs::u8path(FileName), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + FileName);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& FileName, const std::string& Bytes) {
  std::ofstream out(fs::u8path(FileName), std::ios::binary | std::ios::trunc);
  out << Bytes;
  // Flushing here brings out a failed write that the stream's destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + FileName);
}

std::string Fixture(const std::string& Name) {
  return ReadBytes(std::string(MENUFILE_FIXTURES) + "/" + Name);
}

// Only the pair CR LF ends a line; a lone LF stays inside it. "a\r\nb" and "a\r\nb\r\n" both give
// two lines, and empty text gives none.
std::vector<std::string> SplitCrLf(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = Text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(Text.substr(start, end - start));
  }
  if (start < Text.size()) lines.push_back(Text.substr(start));
  return lines;
}

void BuildWorkedExample(Model::TMenuTree& Tree) {
  Model::TMenuTreeNode* root = Tree.Root();
  auto add = [&Tree](Model::TMenuTreeNode* parent, const char* caption, int32_t style,
                     const char* define = "") {
    Model::TMenuTreeNode* node = Tree.AddChild(parent, caption);
    Tree.SetStyle(node, style);
    Tree.SetDefine(node, define);
    return node;
  };
  Model::TMenuTreeNode* file = add(root, "File", 2, "file");
  add(file, "Open", 2);
  add(file, "Exit", 2, "exit");
  add(root, "Sound", 4);
  Model::TMenuTreeNode* mode = add(root, "Mode", 6);
  add(mode, "Fast", 3);
  add(mode, "Slow", 3);
}

void BuildWorkedExampleDocument(Model::TMenuDocument& Document) {
  Document.Options.CaptionWidth = 8;
  BuildWorkedExample(Document.Tree);
}

// The same seed and count repeat the same tree with the same standard library, so a failing case
// can be run again.
void BuildRandomTree(Model::TMenuTree& Tree, unsigned Seed, int Count) {
  std::mt19937 random(Seed);
  // Gives 0 to n - 1, so n must be at least 1.
  auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // No blank at either end of a define: the file cannot carry that back unchanged. Double
  // quotes and backslashes travel as escapes.
  const std::string letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.:,;!?()[]#\"\\";
  auto text = [&](int maxLength, bool blanksInside) {
    std::string s;
    const int length = below(maxLength + 1);
    for (int i = 0; i < length; ++i) {
      s += (blanksInside && below(5) == 0)
               ? ' '
               : letters[static_cast<size_t>(below(static_cast<int>(letters.size())))];
    }
    return s;
  };
  std::vector<Model::TMenuTreeNode*> nodes{Tree.Root()};
  for (int i = 0; i < Count; ++i) {
    // Favour recent nodes as parents, so the trees have depth as well as breadth.
    const int pick = below(3) == 0 ? below(static_cast<int>(nodes.size()))
                                   : static_cast<int>(nodes.size()) - 1 -
                                         below(std::min<int>(4, static_cast<int>(nodes.size())));
    Model::TMenuTreeNode* node = Tree.AddChild(nodes[static_cast<size_t>(pick)], text(20, true));
    // Styles are drawn without regard to children, so a childless node may get one that
    // MakeExportable has to change.
    Tree.SetStyle(node, below(8));
    if (below(3) == 0) {
      std::string define = text(10, true);
      while (!define.empty() && define.front() == ' ') define.erase(0, 1);
      while (!define.empty() && define.back() == ' ') define.pop_back();
      Tree.SetDefine(node, define);
    }
    // Each new node can be a parent from the next round on.
    nodes.push_back(node);
  }
}

// Must run after the tree is complete, as it looks at which nodes have children. The root itself
// is left alone.
void MakeExportable(Model::TMenuTree& Tree) {
  int index = 0;
  for (Model::TMenuTreeNode* node = Tree.Root()->NextInPreOrder(); node;
       node = node->NextInPreOrder()) {
    // Counts nodes without a define too, so the number is the node's place in pre-order.
    ++index;
    if (!node->HasChildren() &&
        (node->Style() == Model::MENU_ROOT || node->Style() == Model::MENU_RADIOMENU)) {
      Tree.SetStyle(node, Model::MENU_TEXT);
    }
    if (node->Define().empty()) continue;
    std::string name;
    // The cast matters: isalnum is undefined for a negative char.
    for (const char c : node->Define()) {
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') name += c;
    }
    // The index after the last underscore keeps names distinct even when stripping makes them
    // equal: "a-b" on node 3 becomes "ab_3", and "#" on node 5 becomes "_5".
    Tree.SetDefine(node, name + "_" + std::to_string(index));
  }
}

// One line per node in pre-order with its depth, which together fix the tree's shape, so two trees
// can be compared as text. "File" of the worked example gives "1|File|2|file".
std::string DescribeTree(const Model::TMenuTree& Tree) {
  std::string out;
  for (const Model::TMenuTreeNode* node = Tree.Root(); node; node = node->NextInPreOrder()) {
    int depth = 0;
    for (auto* p = node->Parent(); p; p = p->Parent()) ++depth;
    out += std::to_string(depth) + "|" + node->Caption() + "|" + std::to_string(node->Style()) +
           "|" + node->Define() + "\n";
  }
  return out;
}

}  // namespace MenuFileTest
