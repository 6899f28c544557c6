#pragma once
// The fixed texts of the menu file, shared by the writer and the reader.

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

// The item-kind constants of the header, with the values the firmware sees.
constexpr std::array<std::string_view, 7> kKindDefines = {
    "#define MENU_TEXT      1", "#define MENU_RADIO     2", "#define MENU_CHECK     3",
    "#define MENU_SPACE     4", "#define MENU_RADIOMENU 5", "#define MENU_SUBITEM   6",
    "#define MENU_END       0",
};

// Markers in the comments that carry the tree back to the reader.
constexpr std::string_view kRowMarker = "/*MENU";        // a line that is a Menu row
constexpr std::string_view kRowHeaderStart = "/*MENU ";  // opens the row's header
constexpr std::string_view kDefineMarker = "/*DEF";      // opens the row's define
constexpr std::string_view kOptionMarker = "/*OPTION";   // a line that is an option
constexpr std::string_view kOptionHeaderStart = "/*OPTION ";
constexpr std::string_view kCommentEnd = "*/";
constexpr std::string_view kCaptionWidthKey = "CPL";
// The declaration of the Menu table.
constexpr std::string_view kMenuTableMarker = "Menu[]";

}  // namespace MenuFile
