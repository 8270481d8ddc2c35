// EditorField: one text field (txtinfo) of the database editor window.
#pragma once

#include <QLineEdit>

namespace trwk {

// A line edit that tells when it gains and loses the keyboard focus. On gaining it the
// caret goes to the end of the text with nothing selected, whatever brought the focus
// (Tab, a click, an access key or the program). Every txtinfo field of every kind is one.
class EditorField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditorField(QWidget* parent = nullptr);

signals:
    void focusGained();
    void focusLost();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace trwk
