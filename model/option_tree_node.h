#pragma once
// The document options: the fixed caption width of the exported tables.

#include <cstdint>

namespace Model {

struct TOptionTreeNode {
  int32_t MaxCaptionLength = 16;

  bool operator==(const TOptionTreeNode& Other) const {
    return MaxCaptionLength == Other.MaxCaptionLength;
  }
  bool operator!=(const TOptionTreeNode& Other) const { return !(*this == Other); }
};

}  // namespace Model
