/*
 * Builds and colours the controls that make up an editor panel, and applies the rules of a range
 * option group. MakeField and MakeLabel are the base: the top row, the position frame and the
 * custom range row create their numbered controls through them. A field carries its sample text
 * with it, so FitFontToSize can work out new widths as it shrinks the font. OptionGroup turns
 * radio buttons into a numbered choice: a newly checked option, by click or by Select, ends in the
 * selected signal, and focus changes go to the host's help line.
 */
#include "editor/ui/panel_parts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/ui/kind_panel.h"
#include "shell/support/program_context.h"

namespace trwk {

namespace {

const QColor kFrameCaption(128, 0, 0);
const QColor kTopLabel(0, 0, 128);

// Room for the frame and the text margins of a line edit around its text.
constexpr int kFieldPadding = 10;
// A dynamic property on the field itself keeps the sample, so the width can be worked out again
// for another font without a separate table.
constexpr const char* kSampleProperty = "trwkSample";

// The field as wide as the longest text it is meant to show, in its current font.
void SetWidthForSample(EditorField* field)
{
    const QString sample = field->property(kSampleProperty).toString();
    // A fixed width does not follow the font, so this has to run again after a font change. A
    // sample measuring 60 pixels gives a field 70 pixels wide.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(sample) + kFieldPadding);
}

}  // namespace

// Finds only the controls that exist at the time of the call; one added to a frame later would
// inherit the dark red from it.
void ColourFrameCaptions(QWidget* panel)
{
    const QPalette standard = QApplication::palette();
    for (QGroupBox* frame : panel->findChildren<QGroupBox*>()) {
        QPalette palette = frame->palette();
        // Disabled is not among the groups, so the caption of a switched-off frame keeps the
        // disabled colour of its palette.
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            for (const auto role : {QPalette::WindowText, QPalette::Text})
                palette.setColor(group, role, kFrameCaption);
        frame->setPalette(palette);
        // A frame's palette would reach the controls inside it: they keep the standard
        // colours, greyed when disabled.
        for (QWidget* child : frame->findChildren<QWidget*>()) {
            QPalette own = child->palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                for (const auto role : {QPalette::WindowText, QPalette::Text})
                    own.setColor(group, role, standard.color(group, role));
            child->setPalette(own);
        }
    }
}

void SetTopLabelColour(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTopLabel);
    label->setPalette(palette);
}

// Tests before each step, so a panel that already fits keeps its font. From 9 points it takes at
// most six steps, 8.5, 8.0 and so on to 6.0, then stops even if the controls still do not fit. A
// font set in pixels reports a point size of -1, so the loop does not start for it.
void FitFontToSize(QWidget* panel)
{
    // Copied before the loop, so every step is measured against the size the panel had at the
    // start.
    const QSize available = panel->size();
    QFont font = panel->font();
    const auto fits = [&] {
        // The hint comes from the panel's layout and includes the fixed field widths, which is why
        // the loop resets the widths and invalidates the layouts before the next test.
        const QSize needed = panel->minimumSizeHint();
        return needed.width() <= available.width() && needed.height() <= available.height();
    };
    while (!fits() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        panel->setFont(font);
        for (EditorField* field : panel->findChildren<EditorField*>()) SetWidthForSample(field);
        // The layouts keep the sizes of the old font until told.
        for (QLayout* layout : panel->findChildren<QLayout*>()) layout->invalidate();
    }
    // Lets the surrounding layout take in the new sizes now instead of on a later event; a panel
    // with no parent, or whose parent has no layout, skips this.
    if (QWidget* window = panel->parentWidget(); window && window->layout())
        window->layout()->activate();
}

void FittedKindPanel::showEvent(QShowEvent* event)
{
    KindPanel::showEvent(event);
    // The flag goes up before the call, so a show event raised during the fitting would not start
    // a second one.
    if (!fontFitted) {
        fontFitted = true;
        FitFontToSize(this);
    }
}

// The array is indexed by f.index, not by the place in the row, so it must reach past the highest
// index used. The controls belong to parent at once, but the caller still has to add the returned
// layout to one of its own.
QGridLayout* MakeTopRow(QWidget* parent, const std::vector<TopField>& row, EditorField** fields)
{
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(0);
    int column = 0;
    for (const TopField& f : row) {
        EditorField* field = MakeField(parent, f.index, f.maxLength, f.sample);
        QLabel* label = MakeLabel(parent, f.index, f.caption, field);
        SetTopLabelColour(label);
        top->addWidget(label, 0, column);
        top->addWidget(field, 1, column);
        fields[f.index] = field;
        ++column;
    }
    // By now column is the empty one after the last field; it takes the spare width, so the fields
    // stay together at the left.
    top->setColumnStretch(column, 1);
    return top;
}

// The sample decides only the width, maxLength only how much text fits in. The property must be
// set before SetWidthForSample reads it, or the field would be as narrow as its padding.
EditorField* MakeField(QWidget* parent, int index, int maxLength, const QString& sample)
{
    auto* field = new EditorField(parent);
    field->setObjectName(QStringLiteral("txtinfo(%1)").arg(index));
    field->setMaxLength(maxLength);
    field->setProperty(kSampleProperty, sample);
    SetWidthForSample(field);
    field->setEnabled(false);
    return field;
}

QLabel* MakeLabel(QWidget* parent, int labelIndex, const QString& text, EditorField* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblinfo(%1)").arg(labelIndex));
    // Otherwise the label would guess the format and could render a caption that looks like markup
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

QFrame* MakeDividingLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

PositionFrame MakePositionFrame(QWidget* parent, const char* objectName, const QString& caption,
                                int firstIndex, LabelPlace place)
{
    PositionFrame p;
    p.frame = new QGroupBox(caption, parent);
    p.frame->setObjectName(objectName);
    p.grid = new QGridLayout(p.frame);
    p.grid->setContentsMargins(4, 2, 4, 4);
    p.grid->setHorizontalSpacing(6);
    p.grid->setVerticalSpacing(place == LabelPlace::Above ? 1 : 3);

    // The longest texts of the two coordinate styles: "N45 30.500" / "N45 30 30.0".
    p.latitude = MakeField(p.frame, firstIndex, 10, QStringLiteral("N88 88 88.8"));
    p.longitude = MakeField(p.frame, firstIndex + 1, 11, QStringLiteral("W188 88 88.8"));
    p.elevation = MakeField(p.frame, firstIndex + 2, 5, QStringLiteral("-8888"));
    const QString captions[] = {QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                QStringLiteral("Elevation (Ft)")};
    EditorField* fields[] = {p.latitude, p.longitude, p.elevation};
    for (int i = 0; i < 3; ++i) {
        QLabel* label = MakeLabel(p.frame, firstIndex + i, captions[i], fields[i]);
        // Above stacks everything in one column: longitude, i = 1, gets rows 2 and 3, and six rows
        // are used. Left puts label and field side by side in row i and uses three. The value of
        // nextRow below must agree with this.
        if (place == LabelPlace::Above) {
            p.grid->addWidget(label, 2 * i, 0);
            p.grid->addWidget(fields[i], 2 * i + 1, 0);
        } else {
            p.grid->addWidget(label, i, 0);
            p.grid->addWidget(fields[i], i, 1);
        }
    }
    p.nextRow = place == LabelPlace::Above ? 6 : 3;
    return p;
}

OptionGroup::OptionGroup(QWidget* parent, const char* objectName, const QString& caption,
                         const QString& prefix, const std::vector<QString>& captions,
                         const std::vector<int>& order, int rowsPerColumn, EditorHost& host,
                         std::string helpText)
    : QGroupBox(caption, parent), host(host), helpText(std::move(helpText))
{
    setObjectName(objectName);
    buttons = new QButtonGroup(this);
    buttons->setExclusive(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    layout->addLayout(grid);
    below = new QGridLayout;
    below->setHorizontalSpacing(6);
    below->setVerticalSpacing(2);
    layout->addLayout(below);

    options.resize(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], this);
        option->setObjectName(QStringLiteral("%1(%2)").arg(prefix).arg(i));
        option->setEnabled(false);
        option->installEventFilter(this);
        // The id is the option's index, so checkedId answers Selected directly and gives -1 when
        // nothing is checked.
        buttons->addButton(option, static_cast<int>(i));
        options[i] = option;
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change toggles two buttons, the old one off and the new one on; only the second is
            // passed on, so listeners hear of it once. Selecting the option that is already
            // checked toggles nothing and sends nothing.
            if (on) emit selected(static_cast<int>(i));
        });
    }
    // Tab and the arrow keys go through the options from top to bottom.
    for (std::size_t place = 0; place < order.size(); ++place) {
        // With 3 rows per column, place 4 lands in row 1 of column 1. rowsPerColumn must be above
        // zero, and an option missing from order gets no cell.
        const int row = static_cast<int>(place) % rowsPerColumn;
        const int column = static_cast<int>(place) / rowsPerColumn;
        grid->addWidget(options[static_cast<std::size_t>(order[place])], row, column);
    }
    grid->setColumnStretch(grid->columnCount(), 1);
}

int OptionGroup::Selected() const
{
    return buttons->checkedId();
}

// Any index outside the options clears the choice, not just -1. Clearing sends no selected signal,
// since only a button going on is reported.
void OptionGroup::Select(int index)
{
    if (index >= 0 && index < Count()) {
        options[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one option checked: release it to clear them all.
    buttons->setExclusive(false);
    for (QRadioButton* option : options) option->setChecked(false);
    buttons->setExclusive(true);
}

void OptionGroup::SetOptionsEnabled(bool enabled)
{
    for (QRadioButton* option : options) option->setEnabled(enabled);
}

// Only looks on: the base class's answer is returned, so the option still handles its event. When
// focus moves between two options, the first clears the line and the second fills it again.
bool OptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        host.SetHelpText(helpText);
    else if (event->type() == QEvent::FocusOut)
        host.SetHelpText(std::string());
    return QGroupBox::eventFilter(watched, event);
}

CustomRangeRow AddCustomRangeRow(OptionGroup* group, int fieldIndex)
{
    CustomRangeRow row;
    group->Below()->addWidget(MakeDividingLine(group), 0, 0, 1, 3);
    row.field = MakeField(group, fieldIndex, 3, QStringLiteral("888"));
    row.label = MakeLabel(group, fieldIndex, QStringLiteral("Range (NM)"), row.field);
    group->Below()->addWidget(row.label, 1, 0);
    group->Below()->addWidget(row.field, 1, 1);
    group->Below()->setColumnStretch(2, 1);
    return row;
}

void ShowStandardRangeFrame(OptionGroup* group, const QString& standardCaption, int customOption,
                            QLabel* rangeLabel)
{
    group->setTitle(standardCaption);
    // A later SetOptionsEnabled(true) would enable this option again, as it treats all options
    // alike.
    group->Option(customOption)->setEnabled(false);
    rangeLabel->setEnabled(false);
}

void ApplyCustomRangeRule(EditorHost& host, bool customSelected, EditorField* rangeField,
                          int rangeFieldIndex)
{
    if (!host.EditMode()) return;
    if (!host.Context().settings.UseStandardRange) {
        if (customSelected) {
            rangeField->setEnabled(true);
            rangeField->setFocus();
            // The flag drops without a look at the text, so a caller that also sets the text must
            // select the option first, or the result of the text's own check would be overwritten.
            host.State().fieldValid[static_cast<std::size_t>(rangeFieldIndex)] = false;
        } else {
            rangeField->clear();
            rangeField->setEnabled(false);
        }
    }
    host.UpdateSaveButton();
}

}  // namespace trwk
