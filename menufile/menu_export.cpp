#include "menufile/menu_export.h"

#include "menufile/atomic_save.h"
#include "menufile/menu_writer.h"

namespace MenuFile {

void Export(Model::TMenuDocument& Document, const std::string& FileName) {
  const std::string text = BuildMenuText(Document.Tree, Document.Options.MaxCaptionLength);
  SaveFileAtomically(FileName, text);
}

}  // namespace MenuFile
