/*
 * Builds a menu tree whose form and contents follow from the arguments alone, so the same seed
 * gives the same tree again. GenerateTree adds the items one by one: the shape picks a parent
 * among the nodes made so far, then caption, style and define are drawn from one shared engine.
 * The order of those draws is part of the result: moving, adding or dropping one changes what the
 * later draws give.
 */
#include "tests/firmware/tree_generator.h"

#include <random>
#include <vector>

namespace FirmwareTest {

namespace {

// Draws from a seeded engine without the library's distributions, whose results differ
// between standard libraries.
class TDraw {
 public:
  explicit TDraw(uint32_t Seed) : engine_(Seed) {}
  // A number from 0 to Bound - 1.
  int Below(int Bound) { return static_cast<int>(engine_() % static_cast<uint32_t>(Bound)); }
  bool OneIn(int N) { return Below(N) == 0; }

 private:
  std::mt19937 engine_;
};

std::string Caption(TDraw& Draw, bool AnyByte) {
  static const std::string kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789    ";
  // Below excludes its bound, so 21 gives lengths 0 to 20.
  std::string caption(static_cast<size_t>(Draw.Below(21)), ' ');
  for (char& c : caption) {
    c = AnyByte ? static_cast<char>(Draw.Below(256))
                : kPlain[static_cast<size_t>(Draw.Below(static_cast<int>(kPlain.size())))];
  }
  return caption;
}

// A define for item number Item: unique because it ends with the item's number.
std::string Define(TDraw& Draw, int Item) {
  // Four of the eight outcomes give no define. The item number keeps the others apart, except the
  // blank one, which GenerateTree limits to one per tree.
  switch (Draw.Below(8)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return "";
    case 4:
      return "  ";
    case 5:
      return " item_" + std::to_string(Item) + " ";
    case 6:
      return "Menu" + std::to_string(Item) + "_x";
    default:
      return "K" + std::to_string(Item);
  }
}

int32_t Style(TDraw& Draw) {
  static const int32_t kStyles[] = {0, 2, 3, 4, 5, 6, 7};
  return kStyles[Draw.Below(7)];
}

}  // namespace

const char* ShapeName(TTreeShape Shape) {
  switch (Shape) {
    case TTreeShape::RootOnly:
      return "RootOnly";
    case TTreeShape::Flat:
      return "Flat";
    case TTreeShape::Chain:
      return "Chain";
    case TTreeShape::Bushy:
      return "Bushy";
    case TTreeShape::Random:
      return "Random";
  }
  return "?";
}

void GenerateTree(Model::TMenuTree& Tree, TTreeShape Shape, int Items, uint32_t Seed,
                  bool AnyByte) {
  TDraw draw(Seed);
  // The root sits at index 0 and item k at index k, which the Bushy arithmetic relies on.
  std::vector<Model::TMenuTreeNode*> nodes{Tree.Root()};
  bool blankDefineUsed = false;
  const int count = Shape == TTreeShape::RootOnly ? 0 : Items;
  for (int item = 1; item <= count; ++item) {
    Model::TMenuTreeNode* parent = nullptr;
    switch (Shape) {
      case TTreeShape::RootOnly:
      case TTreeShape::Flat:
        parent = nodes.front();
        break;
      case TTreeShape::Chain:
        parent = nodes.back();
        break;
      case TTreeShape::Bushy:
        // Items 1 to 3 give index 0, the root; items 4 to 6 give index 1, the first item.
        parent = nodes[static_cast<size_t>((item - 1) / 3)];
        break;
      case TTreeShape::Random:
        parent = nodes[static_cast<size_t>(draw.Below(static_cast<int>(nodes.size())))];
        break;
    }
    Model::TMenuTreeNode* node = Tree.AddChild(parent, Caption(draw, AnyByte));
    Tree.SetStyle(node, Style(draw));
    std::string define = Define(draw, item);
    // A define of blanks only writes the name "MN_"; one such item keeps the names unique.
    if (define == "  " && blankDefineUsed) define.clear();
    if (define == "  ") blankDefineUsed = true;
    Tree.SetDefine(node, define);
    nodes.push_back(node);
  }
}

}  // namespace FirmwareTest
