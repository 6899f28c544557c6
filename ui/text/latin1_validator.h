#pragma once
// Refuses input that holds a character Latin-1 cannot store, so such a character never
// reaches a caption or a name. Line edits report the refusal through inputRejected().

#include <QValidator>

namespace Editor {

class TLatin1Validator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& Input, int& Pos) const override;
};

}  // namespace Editor
