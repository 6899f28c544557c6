/*
 * Builds a small settings menu that covers number, choice, check and radio items. Each item is
 * added under its parent with style and define, then given a value or a kept mark where it has
 * one.
 */
#include "tests/support/settings_example.h"

#include "model/menu_styles.h"

namespace MenuFileTest {

void BuildSettingsExample(Model::TMenuDocument& Document) {
  Model::TMenuTree& tree = Document.Tree;
  Document.Options.CaptionWidth = 16;
  // Returns the new node, so that the caller can set its value or hang children under it.
  const auto add = [&tree](Model::TMenuTreeNode* Parent, const char* Caption, int32_t Style,
                           const char* Define) {
    Model::TMenuTreeNode* node = tree.AddChild(Parent, Caption);
    tree.SetStyle(node, Style);
    tree.SetDefine(node, Define);
    return node;
  };
  Model::TMenuTreeNode* root = tree.Root();
  Model::TMenuTreeNode* settings = add(root, "Settings", Model::MENU_SUMITEM, "settings");
  Model::TMenuTreeNode* backlight = add(settings, "Backlight", Model::MENU_TEXT, "backlight");
  // The numbers are lowest, highest, step and default.
  tree.SetValue(backlight, Model::NumberValue(0, 10, 1, 5));
  tree.SetKept(backlight, true);
  Model::TMenuTreeNode* temp = add(settings, "Temp", Model::MENU_TEXT, "temp");
  // With one decimal the numbers count tenths: -200 is -20.0 and step 5 is 0.5. The unit is split
  // because a hex escape takes in every hex digit after it, and "C" is one.
  tree.SetValue(temp, Model::NumberValue(-200, 500, 5, 200, 1,
                                         "\xB0"
                                         "C"));
  tree.SetKept(temp, true);
  Model::TMenuTreeNode* language = add(settings, "Language", Model::MENU_TEXT, "language");
  tree.SetValue(language, Model::ChoiceValue({"English", "Deutsch",
                                              "Fran\xE7"
                                              "ais"},
                                             0));
  tree.SetKept(language, true);
  Model::TMenuTreeNode* sound = add(root, "Sound", Model::MENU_CHECK, "sound");
  tree.SetKept(sound, true);
  Model::TMenuTreeNode* speed = add(root, "Speed", Model::MENU_RADIOMENU, "");
  // Only the first radio item carries the mark that keeps the group's choice; "Fast" is left
  // without it.
  tree.SetKept(add(speed, "Slow", Model::MENU_RADIO, "slow"), true);
  add(speed, "Fast", Model::MENU_RADIO, "fast");
  Model::TMenuTreeNode* volume = add(root, "Volume", Model::MENU_TEXT, "volume");
  tree.SetValue(volume, Model::NumberValue(0, 100, 10, 50, 0, "%"));
  add(root, "Info", Model::MENU_TEXT, "info");
}

}  // namespace MenuFileTest
