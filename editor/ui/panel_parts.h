// Pieces that the VOR and NDB panels of the editor window share: text fields with their
// labels, a position frame (latitude, longitude, elevation), an option group whose options
// put a help text on the help line while they have the focus, the custom range rule, and
// the caption colours.
#pragma once

#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "editor/ui/editor_field.h"
#include "editor/ui/kind_panel.h"

class QButtonGroup;
class QFrame;
class QGridLayout;
class QLabel;

namespace trwk {

// The captions of every frame of a built panel dark red, the controls inside the frames
// keeping the standard colours; called once the panel holds all its controls.
void ColourFrameCaptions(QWidget* panel);
// A label of the top row dark blue.
void SetTopLabelColour(QLabel* label);

// Makes the panel's font smaller, by half points down to 6 points, until its controls fit
// the size it has been given, so that no caption is cut off whatever the user's default
// font. Called when the panel is first shown, once its window has its fixed size and the
// captions their final texts.
void FitFontToSize(QWidget* panel);

// A kind panel whose font FitFontToSize fits to the window when the panel is first shown.
class FittedKindPanel : public KindPanel {
    Q_OBJECT

public:
    using KindPanel::KindPanel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fontFitted = false;
};

// A txtinfo field: objectName "txtinfo(index)", the designed maximum length, disabled, and
// as wide as sample (the longest text it is meant to show) needs in the panel's font.
EditorField* MakeField(QWidget* parent, int index, int maxLength, const QString& sample);
// Its label, lblinfo(labelIndex), with the field as its buddy.
QLabel* MakeLabel(QWidget* parent, int labelIndex, const QString& text, EditorField* buddy);
// A horizontal dividing line inside a frame.
QFrame* MakeDividingLine(QWidget* parent);

// One field of the top row: txtinfo(index) with the designed maximum length, its caption
// and the longest text it is meant to show.
struct TopField {
    int index;
    int maxLength;
    QString caption;
    QString sample;
};
// The top row: the fields side by side, each under its dark blue label. Gives the layout;
// fields[index] receives each field.
QGridLayout* MakeTopRow(QWidget* parent, const std::vector<TopField>& row, EditorField** fields);

// Where a field's label stands.
enum class LabelPlace { Above, Left };

// A frame holding a latitude, a longitude and an elevation field, with the labels
// "Latitude", "Longitude" and "Elevation (Ft)", fields firstIndex to firstIndex + 2 (labels of
// the same indices). The frame's grid has room below for more rows.
struct PositionFrame {
    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    EditorField* latitude = nullptr;
    EditorField* longitude = nullptr;
    EditorField* elevation = nullptr;
    int nextRow = 0;  // the first free row of the grid
};
PositionFrame MakePositionFrame(QWidget* parent, const char* objectName, const QString& caption,
                                int firstIndex, LabelPlace place);

// A framed group of exclusive option buttons named "prefix(i)". While one of them has the
// focus the help line shows helpText; when it loses the focus the line is cleared.
// selected() fires when an option becomes the selected one, by a click, the keyboard or the
// program (a Click event); the rules that listen test the editor's mode themselves.
class OptionGroup : public QGroupBox {
    Q_OBJECT

public:
    // captions[i] is the caption of option i; order lists the option indices from top to
    // bottom and left to right, filled column by column with rowsPerColumn rows.
    OptionGroup(QWidget* parent, const char* objectName, const QString& caption,
                const QString& prefix, const std::vector<QString>& captions,
                const std::vector<int>& order, int rowsPerColumn, EditorHost& host,
                std::string helpText);

    QRadioButton* Option(int index) const { return options[static_cast<std::size_t>(index)]; }
    int Count() const { return static_cast<int>(options.size()); }
    // The selected option, or -1.
    int Selected() const;
    // Selects option index, or none for -1.
    void Select(int index);
    void SetOptionsEnabled(bool enabled);
    // The grid below the options, for a dividing line and more controls.
    QGridLayout* Below() const { return below; }

signals:
    void selected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorHost& host;
    std::string helpText;
    std::vector<QRadioButton*> options;
    QButtonGroup* buttons = nullptr;
    QGridLayout* below = nullptr;
};

// The custom range of a range option group, below its options under a dividing line:
// txtinfo(fieldIndex), 3 characters, with its label "Range (NM)", lblinfo(fieldIndex).
struct CustomRangeRow {
    EditorField* field = nullptr;
    QLabel* label = nullptr;
};
CustomRangeRow AddCustomRangeRow(OptionGroup* group, int fieldIndex);

// The range frame when the window opens with UseStandardRange on: its caption becomes
// standardCaption, and the "Custom" option and the range label are greyed.
void ShowStandardRangeFrame(OptionGroup* group, const QString& standardCaption, int customOption,
                            QLabel* rangeLabel);

// The click rule of a range option group with a custom range field, in edit mode and with
// UseStandardRange off: "Custom" enables the range field, puts the focus in it and sets its
// fieldValid false; any other option empties and disables it. Then OK follows the all-valid
// test. Does nothing in browse mode; with UseStandardRange on it does nothing but the last
// step.
void ApplyCustomRangeRule(EditorHost& host, bool customSelected, EditorField* rangeField,
                          int rangeFieldIndex);

}  // namespace trwk
