#pragma once
// The fixed texts and values of the menu file, shared by the table image, the writers and the
// reader.

#include <array>
#include <string_view>

namespace MenuFile {

// The banner: four lines of 39 characters. The third tells a firmware reader how a row of
// the Menu table is laid out.
constexpr std::string_view kBannerRule = "/*************************************/";
constexpr std::string_view kBannerTitle = "/*     Quintrel v1.0                 */";
constexpr std::string_view kBannerNote = "/* Row = CAPTION_LENGTH chars + kind */";
static_assert(kBannerRule.size() == 39 && kBannerTitle.size() == 39 && kBannerNote.size() == 39,
              "every banner line is 39 characters");

// The item-kind constants of the header, with the values the firmware sees, in the order the
// header defines them.
struct TKindConstant {
  std::string_view Name;
  int Value;
};
constexpr std::array<TKindConstant, 7> kKindConstants = {{
    {"MENU_TEXT", 1},
    {"MENU_RADIO", 2},
    {"MENU_CHECK", 3},
    {"MENU_SPACE", 4},
    {"MENU_RADIOMENU", 5},
    {"MENU_SUBITEM", 6},
    {"MENU_END", 0},
}};
// A kind's "#define" pads its name with blanks to this width, so the values line up.
constexpr size_t kKindNameWidth = 15;

// The value of the kind constant Name; -1 for a name the header does not define.
constexpr int KindValue(std::string_view Name) {
  for (const TKindConstant& kind : kKindConstants) {
    if (kind.Name == Name) return kind.Value;
  }
  return -1;
}
constexpr std::string_view kSubItemKindName = "MENU_SUBITEM";  // followed by "+" and the pair
constexpr std::string_view kEndKindName = "MENU_END";          // also closes the Menu table
constexpr int kSubItemKind = KindValue(kSubItemKindName);
constexpr int kEndKind = KindValue(kEndKindName);
static_assert(kSubItemKind == 6 && kEndKind == 0, "the kinds firmware relies on");

// Markers in the comments that carry the tree back to the reader.
constexpr std::string_view kRowMarker = "/*MENU";        // a line that is a Menu row
constexpr std::string_view kRowHeaderStart = "/*MENU ";  // opens the row's header
constexpr std::string_view kDefineMarker = "/*DEF";      // opens the row's define
constexpr std::string_view kOptionMarker = "/*OPTION";   // a line that is an option
constexpr std::string_view kOptionHeaderStart = "/*OPTION ";
constexpr std::string_view kCommentStart = "/*";
constexpr std::string_view kCommentEnd = "*/";
constexpr std::string_view kCaptionWidthKey = "CPL";
// The declaration of the Menu table.
constexpr std::string_view kMenuTableMarker = "Menu[]";
// Written only for a dialect other than flash, so a flash file stays as it always was.
constexpr std::string_view kDialectKey = "DIALECT";
// The display's character set and size, each written only when it is not the default
// (Latin-1, a size derived from the caption width), for the same reason.
constexpr std::string_view kCharsetKey = "CHARSET";
constexpr std::string_view kDisplayKey = "DISPLAY";
// The firmware's target and keys, each written only when it is not the default (the
// flash-keyword compilers, four buttons).
constexpr std::string_view kTargetKey = "TARGET";
constexpr std::string_view kKeysKey = "KEYS";

// The fields of a row's header: "/*MENU  ST:<style>, PD:<parent>, ID:<row>*/".
constexpr std::string_view kRowStyleField = " ST:";
constexpr std::string_view kRowParentField = ", PD:";
constexpr std::string_view kRowIdField = ", ID:";
// A SubMenuDefine row: "/*SUBMENU of ID:<row> */ <first row>, <child count>,".
constexpr std::string_view kSubMenuRowStart = "/*SUBMENU of ID:";

// The tables' opening lines in the flash dialect.
constexpr std::string_view kFlashMenuOpening = "flash unsigned char  Menu[]={";
constexpr std::string_view kFlashSubMenuOpening = "flash unsigned char SubMenuDefine[]={";

// The standard-C dialect: the firmware names the tables' qualifier with this macro, or gets
// plain const.
constexpr std::string_view kQualifierMacro = "MENU_FLASH";
constexpr std::array<std::string_view, 3> kQualifierDefault = {
    "#ifndef MENU_FLASH",
    "#define MENU_FLASH const",
    "#endif",
};
constexpr std::string_view kStandardMenuOpening = "MENU_FLASH unsigned char Menu[]={";
constexpr std::string_view kStandardSubMenuOpening = "MENU_FLASH unsigned char SubMenuDefine[]={";
// Every file of a firmware may include a standard-C header for its names: the tables are
// declared in each, first, and defined only where this macro is defined before the include.
constexpr std::array<std::string_view, 2> kStandardDeclarations = {
    "extern MENU_FLASH unsigned char Menu[];",
    "extern MENU_FLASH unsigned char SubMenuDefine[];",
};
constexpr std::string_view kDefineTablesStart = "#ifdef MENU_DEFINE_TABLES";
constexpr std::string_view kDefineTablesEnd = "#endif";

}  // namespace MenuFile
