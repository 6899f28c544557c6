#pragma once
// The menu file writer: the header's text from the table image, in either dialect.

#include <string>

#include "menufile/table_image.h"
#include "model/menu_dialect.h"
#include "model/menu_document.h"

namespace MenuFile {

// The file's bytes for Image in Dialect: every line followed by CR LF.
std::string BuildMenuText(const TTableImage& Image, Model::TMenuDialect Dialect);

// The file's bytes for Document, in its dialect.
std::string BuildMenuText(const Model::TMenuDocument& Document);

}  // namespace MenuFile
