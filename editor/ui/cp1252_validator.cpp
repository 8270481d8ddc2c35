#include "editor/ui/cp1252_validator.h"

#include "shell/support/qt_text.h"

namespace trwk {

Cp1252Validator::Cp1252Validator(QObject* parent) : QValidator(parent) {}

QValidator::State Cp1252Validator::validate(QString& input, int&) const
{
    return ToCp1252(input) ? Acceptable : Invalid;
}

}  // namespace trwk
