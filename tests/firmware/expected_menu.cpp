/*
 * Computes from a designed tree the report expected of a walk through the compiled menu tables,
 * and preprocessor checks for the names the header defines. LayOut numbers the rows from 1 and the
 * parents' pairs from 0; the submenu kinds in the report and the values in the name checks are
 * looked up there, so both rest on one numbering.
 */
#include "tests/firmware/expected_menu.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "model/menu_styles.h"

namespace FirmwareTest {

namespace {

// The header's kind values.
constexpr int kMenuEnd = 0, kMenuText = 1, kMenuRadio = 2, kMenuCheck = 3, kMenuSpace = 4,
              kMenuRadioMenu = 5, kMenuSubItem = 6;

// The caption bytes as the walker prints them.
std::string QuotedCaption(const std::string& Caption, int32_t W) {
  std::string bytes = W > 0 ? Caption.substr(0, static_cast<size_t>(W)) : std::string();
  if (W > 0) bytes.resize(static_cast<size_t>(W), ' ');
  std::string out = "\"";
  for (const char c : bytes) {
    // Taken as unsigned, since a negative char would be widened and print more than three octal
    // digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      out += c;
    } else {
      char octal[8];
      // Three digits each time, so that a digit following in the caption is not read as part of
      // the escape: 0xE9 prints as \351, a quote as \042.
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    }
  }
  return out + "\"";
}

// Rows and pairs in the order firmware finds them: a parent's children take the next run of
// rows, parents taken in pre-order.
struct TLayout {
  // A parent's index here is its pair number; pairOf is the reverse lookup.
  std::vector<const Model::TMenuTreeNode*> parents;
  std::map<const Model::TMenuTreeNode*, int> pairOf;
  std::map<const Model::TMenuTreeNode*, int> rowOf;
};

// If the root holds A and B, and A holds C, the root is pair 0 with rows 1 and 2, and A is pair 1
// with row 3.
TLayout LayOut(const Model::TMenuTree& Tree) {
  TLayout layout;
  int rowCount = 0;
  for (const Model::TMenuTreeNode* node = Tree.Root(); node != nullptr;
       node = node->NextInPreOrder()) {
    if (!node->HasChildren()) continue;
    // Read before push_back, so it is the index the node is about to get.
    layout.pairOf[node] = static_cast<int>(layout.parents.size());
    layout.parents.push_back(node);
    for (int i = 0; i < node->ChildCount(); ++i) layout.rowOf[node->Child(i)] = ++rowCount;
  }
  return layout;
}

// Blanks inside the name stay: " my item " gives "MY ITEM".
std::string DesignedName(const std::string& Define) {
  const size_t first = Define.find_first_not_of(' ');
  std::string name = first == std::string::npos
                         ? ""
                         : Define.substr(first, Define.find_last_not_of(' ') - first + 1);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// The test runs in the preprocessor, so a wrong value stops the build with the name and the number
// in the message, such as "MN_FILE is not 1".
std::string NameCheck(const std::string& Name, int Value) {
  return "#if !defined(" + Name + ") || " + Name + " != " + std::to_string(Value) + "\n#error \"" +
         Name + " is not " + std::to_string(Value) + "\"\n#endif\n";
}

}  // namespace

int LeafKind(int32_t Style) {
  switch (Style) {
    case Model::MENU_END:
      return kMenuEnd;
    case Model::MENU_TEXT:
    // Without children there is no level to open, so the row counts as plain text.
    case Model::MENU_SUMITEM:
      return kMenuText;
    case Model::MENU_RADIO:
      return kMenuRadio;
    case Model::MENU_CHECK:
      return kMenuCheck;
    case Model::MENU_SPACE:
      return kMenuSpace;
    case Model::MENU_RADIOMENU:
      return kMenuRadioMenu;
    default:
      throw std::invalid_argument("The header defines no kind for style " + std::to_string(Style));
  }
}

std::string ExpectedWalkerReport(const Model::TMenuTree& Tree, int32_t W) {
  const TLayout layout = LayOut(Tree);
  const auto& parents = layout.parents;
  std::string rows, pairs;
  int rowCount = 0;
  // Parents come in LayOut's order, so rowCount runs through the same numbers as rowOf.
  for (size_t pair = 0; pair < parents.size(); ++pair) {
    const Model::TMenuTreeNode* parent = parents[pair];
    pairs += "pair " + std::to_string(pair) + " " + std::to_string(rowCount + 1) + " " +
             std::to_string(parent->ChildCount()) + "\n";
    for (int i = 0; i < parent->ChildCount(); ++i) {
      const Model::TMenuTreeNode* child = parent->Child(i);
      rows += "row " + std::to_string(++rowCount) + " " + QuotedCaption(child->Caption(), W) + " ";
      // Having children overrides any style but the radio menu's: a check item owning pair 2 gets
      // kind 6 + 2 = 8. A radio menu keeps kind 5 and prints no "opens", though its children still
      // have a pair line.
      if (child->HasChildren() && child->Style() != Model::MENU_RADIOMENU) {
        const int opens = layout.pairOf.at(child);
        rows += std::to_string(kMenuSubItem + opens) + " opens " + std::to_string(opens);
      } else {
        rows += std::to_string(LeafKind(child->Style()));
      }
      rows += "\n";
    }
  }
  return "menu " + std::to_string(rowCount) + " " + std::to_string(W > 0 ? W : 0) + " " +
         std::to_string(parents.size()) + "\n" + rows + pairs;
}

std::string ExpectedNameChecks(const Model::TMenuTree& Tree) {
  const TLayout layout = LayOut(Tree);
  std::string checks;
  for (const Model::TMenuTreeNode* node = Tree.Root(); node != nullptr;
       node = node->NextInPreOrder()) {
    // The root is no row, so rowOf has no entry for it and at() would throw.
    if (node->Parent() == nullptr || node->Define().empty()) continue;
    const std::string name = DesignedName(node->Define());
    checks += NameCheck("MN_" + name, layout.rowOf.at(node));
    if (node->HasChildren()) checks += NameCheck("SD_" + name, layout.pairOf.at(node));
  }
  return checks;
}

}  // namespace FirmwareTest
