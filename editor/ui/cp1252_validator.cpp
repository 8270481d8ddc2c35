/*
 * Judges a field's whole text at each check: one control character refuses it, otherwise
 * conversion to Windows-1252 decides.
 */
#include "editor/ui/cp1252_validator.h"

#include "shell/support/qt_text.h"

namespace trwk {

Cp1252Validator::Cp1252Validator(QObject* parent) : QValidator(parent) {}

bool IsFieldText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and the C1 controls.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return false;
    }
    return ToCp1252(text).has_value();
}

QValidator::State Cp1252Validator::validate(QString& input, int&) const
{
    if (IsFieldText(input)) return Acceptable;
    emit refused();
    // Invalid, unlike Intermediate, makes a line edit drop the change.
    return Invalid;
}

}  // namespace trwk
