/*
 * Builds a menu tree from a menu file's text in one pass over its lines. ReadMenu cuts the text at
 * line feeds and hands each line that begins like a row to ReadRow, which adds one node; other
 * lines are skipped. A parent's row has to come before its children's, because the parent is
 * looked up in the tree built so far.
 */
#include "handwritten_reader/handwritten_reader.h"

#include <cstring>
#include <string>

namespace HandwrittenReader {

namespace {

constexpr std::string_view kRowHead = "/*MENU  ST:";
constexpr std::string_view kParentField = ", PD:";
constexpr std::string_view kDefineHead = "/*DEF ";

// The digits at At, and At moved past them.
int ReadNumber(const char*& At) {
  int value = 0;
  while (*At >= '0' && *At <= '9') value = value * 10 + (*At++ - '0');
  return value;
}

void ReadRow(Model::TMenuTree& Tree, std::string_view Line) {
  const char* at = Line.data() + kRowHead.size();
  const int style = ReadNumber(at);
  at += kParentField.size();
  const int parent = ReadNumber(at);
  const char* const end = Line.data() + Line.size();
  const char* open = static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(end - at)));
  const char* close =
      static_cast<const char*>(std::memchr(open + 1, '"', static_cast<size_t>(end - open - 1)));
  const char* last = close;
  while (last > open + 1 && last[-1] == ' ') --last;
  Model::TMenuTreeNode* node =
      Tree.AddChild(Tree.NodeAtAbsoluteIndex(parent), std::string(open + 1, last));
  Tree.SetStyle(node, style);
  // The search starts after the closing quote, so a caption holding the define's opening text is
  // not taken for one.
  const std::string_view rest(close + 1, static_cast<size_t>(end - close - 1));
  const size_t define = rest.find(kDefineHead);
  if (define != std::string_view::npos) {
    const size_t from = define + kDefineHead.size();
    Tree.SetDefine(node, std::string(rest.substr(from, rest.find("*/", from) - from)));
  }
}

}  // namespace

std::unique_ptr<Model::TMenuTree> ReadMenu(std::string_view Text) {
  auto tree = std::make_unique<Model::TMenuTree>();
  tree->AddRootNode();
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, kRowHead.size()) == kRowHead) ReadRow(*tree, line);
    // Without a final line feed, end is Text.size(), so this steps past it and ends the loop.
    start = end + 1;
  }
  return tree;
}

}  // namespace HandwrittenReader
