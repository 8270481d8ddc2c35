// EditorField: one text field (txtinfo) of the database editor window.
#pragma once

#include <QLineEdit>

namespace trwk {

// A line edit that tells when it gains and loses the keyboard focus. On gaining it the
// caret goes to the end of the text with nothing selected, whatever brought the focus
// (Tab, a click, an access key or the program). Its own context menu and another window
// coming in front are no change of focus: the field keeps its caret and selection, and
// neither signal fires. Every txtinfo field of every kind is one.
//
// It refuses, at typing and pasting, characters that Windows-1252 cannot hold and control
// characters, with a beep (refused() tells it too); a text set by the program is shown as it
// is.
//
// Its maximum length limits typing only: a text set by the program through
// EditorField::setText is shown whole even when it is longer (a stored value from a file
// made elsewhere), so that committing the record again does not cut it. The limit is
// raised to the text's length meanwhile and comes back once the text fits again.
class EditorField : public QLineEdit {
    Q_OBJECT

public:
    explicit EditorField(QWidget* parent = nullptr);

    // Hides QLineEdit::setText: call it through an EditorField pointer.
    void setText(const QString& text);

signals:
    void focusGained();
    void focusLost();
    // The user's typing or pasting was refused.
    void refused();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The user's input, during which a refused character beeps.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Runs base with userInput set.
    template <typename Base>
    void AsUserInput(Base base);

    bool userInput = false;
    // The designed maximum length while a longer text is shown; -1 otherwise.
    int typingLimit = -1;
};

}  // namespace trwk
