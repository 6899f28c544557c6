/*
 * Goes through the records once, in order, testing each name against the tree's index and a local
 * set of names from earlier records.
 */
#include "menufile/pasted_defines.h"

#include <string>
#include <unordered_set>

#include "menufile/define_name_index.h"
#include "menufile/table_image.h"
#include "strtools/text_view.h"
#include "strtools/trim_format.h"

namespace MenuFile {

int RenamePastedDefines(const TDefineNameIndex& Names, std::vector<Model::TNodeRecord>& Records) {
  std::unordered_set<std::string> pasted;  // the names the records before write
  const auto taken = [&](const std::string& Name) {
    return !Names.ItemsWriting(Name).empty() || pasted.count(Name) != 0;
  };
  int renamed = 0;
  for (Model::TNodeRecord& record : Records) {
    // A define of blanks alone writes no name worth a number.
    std::string name = DefineName(record.Define);
    if (name.empty()) continue;
    if (taken(name)) {
      std::string define(StrTools::View::TrimBlanks(record.Define));
      // The name is known to be taken, so the number rises before each test: with FILE and FILE1
      // taken, FILE ends as FILE2.
      do {
        define = StrTools::IncNumSuffix(define, 1);
        name = DefineName(define);
      } while (taken(name));
      record.Define = define;
      ++renamed;
    }
    // Unchanged names go in too, so of two equal records the later one is renamed.
    pasted.insert(std::move(name));
  }
  return renamed;
}

}  // namespace MenuFile
