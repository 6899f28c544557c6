/*
 * Judges a line's whole text with no Intermediate answer; empty text is acceptable.
 */
#include "ui/text/latin1_validator.h"

#include "ui/text/text_convert.h"

namespace Editor {

QValidator::State TLatin1Validator::validate(QString& Input, int& /*Pos*/) const {
  return IsLatin1(Input) ? Acceptable : Invalid;
}

}  // namespace Editor
