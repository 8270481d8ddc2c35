// The fields, frames, options and command buttons of one kind inside the database editor
// window, laid out from the kind's description and bound one way to the editor model: what
// the user types and clicks goes into the model, and the model's state comes back to the
// widgets with their signals blocked.
//
// Conventions the window and the tests rely on:
//  - objectName of every control is its name with the index in parentheses: "txtinfo(3)",
//    "lblinfo(16)", "optILS(1)", "optVORRange(4)"; single controls by their plain name:
//    "frameGS", "checkSTDRG", "CheckDME", "cmdAutoMV".
//  - Each label is the buddy of its field. Keyboard access is by tab order: the top row
//    left to right, then the frames in the description's order, each column by column.
//  - Frame captions are dark red 128,0,0, the top-row labels dark blue 0,0,128, through the
//    palette; a field whose text the model marks is drawn dark red 192,0,0.
//  - Set texts go through EditorField::setText: a stored text longer than the box's typing
//    limit is shown whole; the limit holds for typing only.
//  - When first shown, the panel's font is made smaller, by half points down to 6 points,
//    until its controls fit the window's fixed size (the same rule for every kind).
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "lib/editor/editor_model.h"
#include "ui/editor/editor_field.h"

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace trwk {

class EditorPanel : public QWidget {
    Q_OBJECT

public:
    // The panel holds the editor model of the description: the model lives as long as the
    // controls bound to it.
    EditorPanel(const EditorDescription& description, EditorSettings settings,
                QWidget* parent = nullptr);

    EditorModel& Model() { return model; }

    // txtinfo(index).
    EditorField* Field(int index) const { return fields[static_cast<std::size_t>(index)]; }
    int FieldCount() const { return static_cast<int>(fields.size()); }
    // Puts the window's identifier list with its buttons where the description has it.
    void PlaceListArea(QWidget* listArea);
    // The captions and greyed labels of the settings, and the typing limits of the
    // coordinate fields in the seconds style; once, when the window opens.
    void ApplySettings();
    // The model's state to the widgets, their signals blocked.
    void Sync();

signals:
    // The user changed the model (typing, an option, a command, leaving a field).
    void changed();
    // A UTF-8 text for the help line; empty clears it.
    void helpText(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FrameGrids;
    struct FrameItem;

    void Build();
    QWidget* BuildFrame(std::size_t f);
    std::vector<FrameItem> FrameItems(std::size_t f, const FrameGrids& grids) const;
    void AddField(int index, QWidget* holder, bool top, const FrameGrids& grids);
    void AddChoice(int index, QWidget* holder, const FrameGrids& grids);
    void AddCommand(int index, QWidget* holder, const FrameGrids& grids);
    void ConnectInput();
    void AfterInput();

    EditorModel model;
    const EditorDescription& d;
    std::vector<EditorField*> fields;
    std::vector<QLabel*> labels;  // by field index
    std::vector<QAbstractButton*> choices;
    std::vector<QButtonGroup*> groups;
    std::vector<QPushButton*> commands;
    std::vector<QWidget*> frames;  // QGroupBox, or the top row's plain widget
    QWidget* listHolder = nullptr;
    bool fontFitted = false;
};

}  // namespace trwk
