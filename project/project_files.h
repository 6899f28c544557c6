#pragma once
// The files of a firmware project for a menu: the header, the engine, the HD44780 driver with
// its pins, the input routine, the wiring, a file for the user's own code and a README. The
// folder builds as it stands (a sketch folder for Arduino, a Makefile for the others).

#include <stdexcept>
#include <string>
#include <vector>

#include "model/menu_options.h"
#include "model/menu_tree.h"

namespace Project {

// The options name no target a project is written for; the message is the one the user sees.
class EProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TProjectFile {
  std::string Name;  // in the project's folder
  std::string Text;  // the bytes; a generated file's first line carries its checksum
  bool UserOwned;    // the user's own code: written when missing, never replaced
};

// The display a project drives: Options' display, else the 16x2 of the common modules.
Model::TDisplaySize ProjectDisplay(const Model::TMenuOptions& Options);

// Every file of the project for Tree with Options' caption width, character set, display,
// target and keys. FolderName is the last part of the folder's path: an Arduino sketch's main
// file is FolderName.ino. Failure: EProjectError for the flash-keyword compilers, which name no
// board, and on a Cortex-M0 or an 8051 for an input other than four buttons.
std::vector<TProjectFile> ProjectFiles(const Model::TMenuTree& Tree,
                                       const Model::TMenuOptions& Options,
                                       const std::string& FolderName);

}  // namespace Project
