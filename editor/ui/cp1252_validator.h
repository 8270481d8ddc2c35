// Cp1252Validator: refuses, at typing, characters that Windows-1252 cannot hold.
#pragma once

#include <QValidator>

namespace trwk {

// Accepts every text made of Windows-1252 characters and refuses any other, so that a
// stored text is exactly what was typed. It checks nothing else: the field checks of the
// editor decide whether a text is valid.
class Cp1252Validator : public QValidator {
    Q_OBJECT

public:
    explicit Cp1252Validator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
};

}  // namespace trwk
