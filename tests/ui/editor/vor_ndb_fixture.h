// An editor window opened on a record table of the VOR or NDB kind, driven through its
// widgets as a user would, with scripted message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tests/lib/core/temp_folder.h"
#include "tests/support/list_rows.h"
#include "tests/support/scripted_prompts.h"
#include "ui/editor/editor_window.h"
#include "ui/support/program_context.h"

namespace trwk::testing {

class EditorFixture {
public:
    EditorFixture() { mainWindow.setObjectName("frmMain"); }
    ~EditorFixture()
    {
        // Closed without the closing questions.
        delete window.data();
    }

    template <typename Record>
    void Open(NavaidKind kind, std::vector<Record> records, const std::string& fileTitle)
    {
        context.kind = kind;
        RecordTable<Record> table;
        table.records = std::move(records);
        context.table = std::move(table);
        filePath = folder.File(fileTitle);
        OpenEditorWindow(context, &mainWindow, fileTitle, filePath);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEditDB" && w->isVisible()) window = w;
        if (window) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
    }

    template <typename T = QWidget>
    T* Find(const QString& name) const
    {
        return window ? window->findChild<T*>(name) : nullptr;
    }
    QLineEdit* Field(int index) const
    {
        return Find<QLineEdit>(QStringLiteral("txtinfo(%1)").arg(index));
    }
    QString Help() const { return Find<QLabel>("lblHelp")->text(); }

    void Click(const QString& name) const
    {
        auto* button = Find<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name + " is disabled"));
        // An option or check box answers to clicks on its mark and caption only.
        const bool marked = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          marked ? QPoint(6, button->height() / 2) : QPoint());
    }
    // Replaces the text of a field by typing, as a user does after selecting it all.
    void Type(int index, const QString& text) const
    {
        QLineEdit* field = Field(index);
        QVERIFY(field && field->isEnabled());
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    bool Checked(const QString& name) const { return Find<QAbstractButton>(name)->isChecked(); }
    bool Enabled(const QString& name) const { return Find<QWidget>(name)->isEnabled(); }
    // The list entry of an identifier made current, which shows its record.
    void Select(const QString& identifier) const
    {
        auto* list = window->findChild<QListView*>();
        const auto items = RowsOfText(list, identifier);
        QVERIFY2(!items.isEmpty(), qPrintable(identifier));
        SetCurrentRow(list, items.first().row());
    }

    template <typename Record>
    const Record& Stored(int index)
    {
        return context.Table<Record>().records[static_cast<std::size_t>(index)];
    }

    TempFolder folder;
    ScriptedPrompts prompts;
    ProgramContext context{NavaidKind::Vor, prompts};
    QWidget mainWindow;
    QPointer<QWidget> window;
    std::string filePath;
};

// The controls of a window whose caption is cut off: a label, button or frame narrower
// than its caption, or a control that reaches beyond the window.
inline QStringList ClippedControls(QWidget* window)
{
    QStringList clipped;
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const QRect box(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside.contains(box)) clipped << w->objectName() + " outside the window";
        const QString name =
            w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->width() < label->sizeHint().width() ||
                label->height() < label->sizeHint().height())
                clipped << name + " \"" + label->text() + "\"";
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->width() < button->sizeHint().width() ||
                button->height() < button->sizeHint().height())
                clipped << name + " \"" + button->text() + "\"";
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            const int title = frame->fontMetrics().horizontalAdvance(frame->title());
            if (frame->width() < title + 16 || frame->width() < frame->minimumSizeHint().width() ||
                frame->height() < frame->minimumSizeHint().height())
                clipped << name + " \"" + frame->title() + "\"";
        } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
            if (field->width() < field->minimumWidth() ||
                field->height() < field->sizeHint().height())
                clipped << name;
        }
        // Controls of one layout must not overlap their siblings.
        for (QObject* other : w->parentWidget() ? w->parentWidget()->children() : QObjectList()) {
            auto* sibling = qobject_cast<QWidget*>(other);
            if (!sibling || sibling == w || !sibling->isVisibleTo(window) || sibling < w) continue;
            if (w->geometry().intersects(sibling->geometry()))
                clipped << name + " overlaps " + sibling->objectName();
        }
    }
    return clipped;
}

}  // namespace trwk::testing
