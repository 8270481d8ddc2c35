#include "ui/editor/cp1252_validator.h"

#include <algorithm>

#include "ui/support/qt_text.h"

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

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const
{
    if (IsFieldText(input)) return Acceptable;
    // A text pasted (or dropped) with the line break that ends it, as copied from a terminal
    // or a list ("AB\r\n"), goes in without it: the cursor stands right behind what was
    // inserted. A line break inside the text still refuses it.
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    const int end = static_cast<int>(std::min<qsizetype>(std::max(pos, 0), input.size()));
    int start = end;
    while (start > 0 && isBreak(input[start - 1])) --start;
    if (start < end) {
        QString trimmed = input;
        trimmed.remove(start, end - start);
        if (IsFieldText(trimmed)) {
            input = trimmed;
            pos = start;
            return Acceptable;
        }
    }
    emit refused();
    return Invalid;
}

}  // namespace trwk
