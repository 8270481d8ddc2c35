// Cp1252Validator: refuses, at typing, characters that Windows-1252 cannot hold and control
// characters.
#pragma once

#include <QValidator>

namespace trwk {

// Accepts every text made of printable Windows-1252 characters and refuses any other (a
// character outside the code page, a line feed or tab pasted in), so that a stored text is
// exactly what was typed and shows as it is stored; a paste that ends in a line break goes
// in without it. It checks nothing else: the field checks of the editor decide whether a
// text is valid. refused() tells each refusal.
class Cp1252Validator : public QValidator {
    Q_OBJECT

public:
    explicit Cp1252Validator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

signals:
    void refused() const;
};

// Whether a text holds only printable characters that Windows-1252 can hold.
bool IsFieldText(const QString& text);

}  // namespace trwk
