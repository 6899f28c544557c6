#pragma once
// The menu file writer: the header's text from the table image, in either dialect.

#include <cstdint>
#include <string>
#include <vector>

#include "menufile/table_image.h"
#include "model/menu_dialect.h"
#include "model/menu_document.h"

namespace MenuFile {

// The file's bytes for Image in Dialect: every line followed by CR LF.
std::string BuildMenuText(const TTableImage& Image, Model::TMenuDialect Dialect);

// The file's bytes for Document, in its dialect.
std::string BuildMenuText(const Model::TMenuDocument& Document);

// The file's bytes for Tree with the caption width MaxCaptionLength.
std::string BuildMenuText(const Model::TMenuTree& Tree, int32_t MaxCaptionLength,
                          Model::TMenuDialect Dialect = Model::TMenuDialect::Flash);

// The same file as its lines, without line ends.
std::vector<std::string> BuildMenuLines(const Model::TMenuTree& Tree, int32_t MaxCaptionLength,
                                        Model::TMenuDialect Dialect = Model::TMenuDialect::Flash);

// Every line followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& Lines);

}  // namespace MenuFile
