/*
 * Builds the controls of a database editor from a description and keeps them in step with a model.
 * Build runs once, from the constructor: sections, then frames with their fields, choices and
 * commands, then the connections. Input goes from a widget's signal into the model; AfterInput
 * then has Sync write the model's texts, marks, checks and enabled states back, moves the focus if
 * the model asks and emits changed(). The widget vectors run parallel to the lists of the
 * description, so one index serves widget, description and model.
 */
#include "ui/editor/editor_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "lib/core/kind_words.h"
#include "ui/support/qt_text.h"

namespace trwk {

namespace {

const QColor kFrameCaption(128, 0, 0);
const QColor kTopLabel(0, 0, 128);
const QColor kErrorText(192, 0, 0);

// Room for the frame and the text margins of a line edit around its text.
constexpr int kFieldPadding = 10;
// The sample text is kept on the field itself, so that its width can be worked out again after a
// font change without the description.
constexpr const char* kSampleProperty = "trwkSample";

// The field as wide as the longest text it is meant to show, in its current font.
void SetWidthForSample(EditorField* field)
{
    const QString sample = field->property(kSampleProperty).toString();
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(sample) + kFieldPadding);
}

// The captions of every frame dark red, the controls inside keeping the standard colours.
void ColourFrameCaptions(QWidget* panel)
{
    // Taken from the application, not from the panel, so that no colour set on a frame gets into
    // it.
    const QPalette standard = QApplication::palette();
    for (QGroupBox* frame : panel->findChildren<QGroupBox*>()) {
        QPalette palette = frame->palette();
        // The disabled group is left out, so the caption of a disabled frame still turns grey.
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

// Makes the panel's font smaller, by half points down to 6 points, until its controls fit
// the size it has been given.
void FitFontToSize(QWidget* panel)
{
    // The size to fit is read once, before the font changes; the needed size is asked again at
    // each step.
    const QSize available = panel->size();
    QFont font = panel->font();
    const auto fits = [&] {
        const QSize needed = panel->minimumSizeHint();
        return needed.width() <= available.width() && needed.height() <= available.height();
    };
    // From 9 points the loop takes at most six steps: 8.5, 8, 7.5, 7, 6.5 and 6. A font set in
    // pixels has a point size of -1 and is left alone.
    while (!fits() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        panel->setFont(font);
        // The fields have fixed widths that do not follow the font. They are set after setFont,
        // since they are measured with the font the field has inherited from the panel.
        for (EditorField* field : panel->findChildren<EditorField*>()) SetWidthForSample(field);
        // The layouts keep the sizes of the old font until told.
        for (QLayout* layout : panel->findChildren<QLayout*>()) layout->invalidate();
    }
    // Lays the window out at once with the new sizes instead of waiting for the event loop.
    if (QWidget* window = panel->parentWidget(); window && window->layout())
        window->layout()->activate();
}

// The error colour of a marked field; the disabled group keeps its grey.
void ColourField(EditorField* field, bool marked)
{
    QPalette palette = field->palette();
    const QColor colour = marked ? kErrorText : QApplication::palette().color(QPalette::Text);
    // Sync comes here for each field after each input, so an unchanged colour returns early and
    // spares a palette change. Active and Inactive are set together, so testing one is enough.
    if (palette.color(QPalette::Active, QPalette::Text) == colour) return;
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    field->setPalette(palette);
}

QFrame* MakeDividingLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// d is taken from the model, so the model has to be constructed before it.
EditorPanel::EditorPanel(const EditorDescription& description, EditorSettings settings,
                         QWidget* parent)
    : QWidget(parent), model(description, std::move(settings)), d(model.Description())
{
    setObjectName(QStringLiteral("%1Panel").arg(FromUtf8(std::string(KindWord(d.kind)))));
    Build();
}

// The one or two grids of a frame, the second starting at the frame's second grid row.
struct EditorPanel::FrameGrids {
    // The second grid exists only when secondRow is set, and InSecond answers true only then, so
    // Place does not reach a null grid.
    QGridLayout* grids[2] = {nullptr, nullptr};
    std::optional<int> secondRow;

    bool InSecond(int row) const { return secondRow && row >= *secondRow; }
    void Place(QWidget* w, const Cell& cell, Qt::Alignment align = {}) const
    {
        // Rows in the description count through the whole frame. With secondRow 5, a cell in row 7
        // goes into row 2 of the second grid.
        const bool second = InSecond(cell.row);
        const int row = second ? cell.row - *secondRow : cell.row;
        grids[second ? 1 : 0]->addWidget(w, row, cell.column, 1, cell.columnSpan, align);
    }
};

// A control of a frame: a field, a choice or a command, by its index in the description.
struct EditorPanel::FrameItem {
    enum Kind { kField, kChoice, kCommand } kind;
    int index;
    Cell cell;
};

void EditorPanel::Build()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);

    // Sized beforehand because the widgets are made in tab order, while each is stored under its
    // index in the description.
    fields.assign(static_cast<std::size_t>(d.FieldCount()), nullptr);
    labels.assign(fields.size(), nullptr);
    choices.assign(d.choices.size(), nullptr);
    commands.assign(d.commands.size(), nullptr);
    // The groups must exist before the frames are built: AddChoice puts its radio buttons into
    // them by index.
    for (std::size_t g = 0; g < d.groups.size(); ++g) {
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        groups.push_back(group);
    }

    // The frames in order, each holding its controls column by column: the tab order.
    std::vector<QBoxLayout*> sections;
    for (const SectionDescription& s : d.sections) {
        QBoxLayout* box = s.vertical ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                     : static_cast<QBoxLayout*>(new QHBoxLayout);
        box->setSpacing(4);
        grid->addLayout(box, s.row, s.column, s.rowSpan, s.columnSpan);
        sections.push_back(box);
    }
    for (std::size_t f = 0; f < d.frames.size(); ++f) {
        QWidget* holder = BuildFrame(f);
        const FrameDescription& frame = d.frames[f];
        const SectionDescription& s = d.sections[static_cast<std::size_t>(frame.section)];
        // Within its section, the frame named by stretchFrame takes the spare room; the others get
        // a factor of 0.
        sections[static_cast<std::size_t>(frame.section)]->addWidget(
            holder, s.stretchFrame == static_cast<int>(f) ? 1 : 0);
    }
    for (std::size_t s = 0; s < d.sections.size(); ++s)
        if (d.sections[s].vertical) sections[s]->addStretch(1);
    grid->setRowStretch(d.stretchRow, 1);
    // Goes through the children that exist now, so it has to follow the building of the frames.
    ColourFrameCaptions(this);
    ConnectInput();
}

// The fields, choices and commands of frame f, in tab order: the first grid before the
// second, each column by column.
std::vector<EditorPanel::FrameItem> EditorPanel::FrameItems(std::size_t f,
                                                            const FrameGrids& grids) const
{
    std::vector<FrameItem> items;
    for (int i = 0; i < d.FieldCount(); ++i) {
        const FieldDescription& field = d.fields[static_cast<std::size_t>(i)];
        if (field.frame == static_cast<int>(f)) items.push_back({FrameItem::kField, i, field.cell});
    }
    for (std::size_t c = 0; c < d.choices.size(); ++c)
        if (d.choices[c].frame == static_cast<int>(f))
            items.push_back({FrameItem::kChoice, static_cast<int>(c), d.choices[c].cell});
    for (std::size_t c = 0; c < d.commands.size(); ++c)
        if (d.commands[c].frame == static_cast<int>(f))
            items.push_back({FrameItem::kCommand, static_cast<int>(c), d.commands[c].cell});
    // Sorts by grid, then column, then row: a control at column 0, row 1 comes before one at
    // column 1, row 0. Controls in the same cell stay in the order fields, choices, commands.
    // BuildFrame makes the widgets in this order, and Qt's default tab order is the order of
    // creation.
    std::stable_sort(items.begin(), items.end(), [&](const FrameItem& a, const FrameItem& b) {
        return std::make_tuple(grids.InSecond(a.cell.row), a.cell.column, a.cell.row) <
               std::make_tuple(grids.InSecond(b.cell.row), b.cell.column, b.cell.row);
    });
    return items;
}

QWidget* EditorPanel::BuildFrame(std::size_t f)
{
    const FrameDescription& frame = d.frames[f];
    // A frame without a name is the top row: a plain widget with no border, caption or margins.
    const bool top = frame.name.empty();
    QWidget* holder = top ? new QWidget(this) : new QGroupBox(FromUtf8(frame.caption), this);
    holder->setObjectName(top ? QStringLiteral("topRow") : FromUtf8(frame.name));
    frames.push_back(holder);
    auto* column = new QVBoxLayout(holder);
    column->setSpacing(2);
    if (top)
        column->setContentsMargins(0, 0, 0, 0);
    else
        column->setContentsMargins(4, 2, 4, 4);

    FrameGrids grids;
    // Set before FrameItems, which sorts by it; the grids themselves are not needed yet.
    grids.secondRow = frame.secondGridRow;
    const std::vector<FrameItem> items = FrameItems(f, grids);
    bool labelsAbove = false;
    for (const FrameItem& item : items)
        if (item.kind == FrameItem::kField) {
            const FieldDescription& field = d.fields[static_cast<std::size_t>(item.index)];
            // One field whose label stands in another row is enough to give the whole frame the
            // tighter row spacing.
            labelsAbove = labelsAbove || field.labelCell.row != field.cell.row;
        }
    grids.grids[0] = new QGridLayout;
    if (frame.secondGridRow) grids.grids[1] = new QGridLayout;
    // Options stand close together; fields with their labels beside them a little apart.
    bool options[2] = {false, false};
    for (const FrameItem& item : items)
        if (item.kind == FrameItem::kChoice) options[grids.InSecond(item.cell.row) ? 1 : 0] = true;
    for (int g = 0; g < 2; ++g) {
        if (!grids.grids[g]) continue;
        grids.grids[g]->setHorizontalSpacing(top ? 8 : options[g] ? 4 : 6);
        // The top row gets 0, a grid with options or a frame with labels above gets 1, and fields
        // with their labels beside them get 3.
        grids.grids[g]->setVerticalSpacing(top ? 0 : options[g] || labelsAbove ? 1 : 3);
        column->addLayout(grids.grids[g]);
    }
    // A column span of -1 makes the line reach to the right edge of the grid.
    for (const int row : frame.dividers) grids.Place(MakeDividingLine(holder), Cell{row, 0, -1});

    for (const FrameItem& item : items) {
        if (item.kind == FrameItem::kField)
            AddField(item.index, holder, top, grids);
        else if (item.kind == FrameItem::kChoice)
            AddChoice(item.index, holder, grids);
        else
            AddCommand(item.index, holder, grids);
    }
    // columnCount() is one past the last used column: with columns 0 to 3, the empty column 4
    // takes the spare width and the controls stay together on the left.
    for (QGridLayout* g : grids.grids)
        if (g) g->setColumnStretch(g->columnCount(), 1);
    if (!top) column->addStretch(1);
    return holder;
}

void EditorPanel::AddField(int index, QWidget* holder, bool top, const FrameGrids& grids)
{
    const FieldDescription& fd = d.fields[static_cast<std::size_t>(index)];
    auto* field = new EditorField(holder);
    field->setObjectName(QStringLiteral("txtinfo(%1)").arg(index));
    // Limits typing; a longer text from the model is still shown whole, because
    // EditorField::setText raises the limit for it.
    field->setMaxLength(fd.typingLimit);
    // SetWidthForSample reads this property, so it must be set first.
    field->setProperty(kSampleProperty, FromUtf8(fd.sample));
    SetWidthForSample(field);
    // Disabled until Sync sets the state the model gives.
    field->setEnabled(false);
    auto* label = new QLabel(FromUtf8(fd.label), holder);
    // Named by the label's index, which may differ from the field's; ApplySettings finds the
    // labels by this name.
    label->setObjectName(QStringLiteral("lblinfo(%1)").arg(fd.labelIndex));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(field);
    // The top row is no group box, so ColourFrameCaptions does not put this label back to the
    // standard colour.
    if (top) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kTopLabel);
        label->setPalette(palette);
    }
    grids.Place(label, fd.labelCell);
    grids.Place(field, fd.cell, Qt::AlignLeft);
    fields[static_cast<std::size_t>(index)] = field;
    labels[static_cast<std::size_t>(index)] = label;
}

void EditorPanel::AddChoice(int index, QWidget* holder, const FrameGrids& grids)
{
    const ChoiceDescription& cd = d.choices[static_cast<std::size_t>(index)];
    QAbstractButton* button = cd.group ? static_cast<QAbstractButton*>(new QRadioButton(holder))
                                       : static_cast<QAbstractButton*>(new QCheckBox(holder));
    button->setText(FromUtf8(cd.caption));
    button->setObjectName(FromUtf8(cd.name));
    button->setEnabled(false);
    if (cd.group) {
        groups[static_cast<std::size_t>(*cd.group)]->addButton(button);
        // The filter shows the group's help text when an option has the focus. Check boxes are not
        // watched, and eventFilter relies on that when it reads the choice's group.
        button->installEventFilter(this);
    }
    grids.Place(button, cd.cell);
    choices[static_cast<std::size_t>(index)] = button;
}

void EditorPanel::AddCommand(int index, QWidget* holder, const FrameGrids& grids)
{
    const CommandDescription& cd = d.commands[static_cast<std::size_t>(index)];
    auto* button = new QPushButton(FromUtf8(cd.caption), holder);
    button->setObjectName(FromUtf8(cd.name));
    // In a dialog, a button with auto-default could be pressed by Enter typed in a field.
    button->setAutoDefault(false);
    button->setEnabled(false);
    grids.Place(button, cd.cell, Qt::AlignLeft);
    commands[static_cast<std::size_t>(index)] = button;
}

// What the user does goes into the model.
void EditorPanel::ConnectInput()
{
    for (int i = 0; i < FieldCount(); ++i) {
        EditorField* field = Field(i);
        // textEdited comes from the user's editing and not from setText, so a text written by Sync
        // does not return to the model as input. A text that cannot be converted would be stored
        // as an empty one; the field's validator refuses such characters at typing.
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model.SetText(i, ToCp1252(text).value_or(std::string()));
            AfterInput();
        });
        // The settings are read when the field gains the focus, not when the connection is made.
        connect(field, &EditorField::focusGained, this,
                [this, i] { emit helpText(d.HelpText(i, model.Settings().useSeconds)); });
        connect(field, &EditorField::focusLost, this, [this, i] {
            model.LeaveField(i);
            AfterInput();
            emit helpText(std::string());
        });
    }
    for (std::size_t c = 0; c < choices.size(); ++c) {
        connect(choices[c], &QAbstractButton::toggled, this, [this, c](bool on) {
            // Choosing another option toggles two buttons, the old one off and the new one on. The
            // model is told of the new one only.
            if (d.choices[c].group && !on) return;
            model.SetChoice(static_cast<int>(c), on);
            AfterInput();
        });
    }
    for (std::size_t c = 0; c < commands.size(); ++c) {
        connect(commands[c], &QPushButton::clicked, this, [this, c] {
            model.RunCommand(static_cast<int>(c));
            AfterInput();
        });
    }
}

void EditorPanel::PlaceListArea(QWidget* listArea)
{
    listArea->setParent(this);
    // The cast relies on Build having made the panel's layout a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(layout());
    const SectionDescription& s = d.listArea;
    grid->addWidget(listArea, s.row, s.column, s.rowSpan, s.columnSpan);
}

void EditorPanel::ApplySettings()
{
    const EditorSettings& settings = model.Settings();
    if (d.decor) {
        const EditorDecor decor = d.decor(settings);
        // The top row is no group box: the cast gives null and its caption is passed over.
        for (const auto& [frame, caption] : decor.frameCaptions)
            if (auto* box = qobject_cast<QGroupBox*>(frames[static_cast<std::size_t>(frame)]))
                box->setTitle(FromUtf8(caption));
        for (const int field : decor.greyedFields) {
            const int labelIndex = d.fields[static_cast<std::size_t>(field)].labelIndex;
            // Greys the labels that carry this index. Sync does not touch the enabled state of
            // labels, so they stay grey through later input.
            for (QLabel* label : labels)
                if (label && label->objectName() == QStringLiteral("lblinfo(%1)").arg(labelIndex))
                    label->setEnabled(false);
        }
    }
    // Replaces the typing limits from the description for coordinate fields. With useSeconds off
    // the limits are left as they are, not set back. setMaxLength cuts a longer text that is
    // already in the field.
    if (settings.useSeconds) {
        for (int i = 0; i < FieldCount(); ++i) {
            const Axis axis = d.fields[static_cast<std::size_t>(i)].axis;
            if (axis == Axis::Latitude) Field(i)->setMaxLength(11);
            if (axis == Axis::Longitude) Field(i)->setMaxLength(12);
        }
    }
}

// Writes the whole state of the model to the widgets, whatever the input was. Signals are blocked
// around the texts and checks, so that these writes do not start another round of input.
void EditorPanel::Sync()
{
    const EditorControls& c = model.Controls();
    for (int i = 0; i < FieldCount(); ++i) {
        EditorField* field = Field(i);
        const QString text = FromCp1252(model.Text(i));
        // Setting an equal text would still move the caret to the end and clear the undo history,
        // which would disturb typing in the middle of a text.
        if (field->text() != text) {
            const QSignalBlocker blocker(field);
            field->setText(text);
        }
        field->setEnabled(c.fieldEnabled[static_cast<std::size_t>(i)]);
        ColourField(field, model.Marked(i));
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // An exclusive group keeps one option checked: released while none is to be.
        bool any = false;
        for (std::size_t ch = 0; ch < choices.size(); ++ch)
            if (d.choices[ch].group == static_cast<int>(g) && model.Checked(static_cast<int>(ch)))
                any = true;
        // In an exclusive group Qt ignores setChecked(false) on the checked button, so without
        // this the old option would stay marked when the model has none.
        if (!any) groups[g]->setExclusive(false);
        for (std::size_t ch = 0; ch < choices.size(); ++ch) {
            if (d.choices[ch].group != static_cast<int>(g)) continue;
            const QSignalBlocker blocker(choices[ch]);
            choices[ch]->setChecked(model.Checked(static_cast<int>(ch)));
        }
        if (!any) groups[g]->setExclusive(true);
        // Tab enters the group on its selected option (on its first one when none is), and
        // the arrow keys move within it.
        bool first = true;
        // The buttons come in the order they were added, which is the tab order, so the first one
        // here is the first on the screen's tab path.
        for (QAbstractButton* option : groups[g]->buttons()) {
            const bool entry = any ? option->isChecked() : first;
            // ClickFocus leaves an option reachable with the mouse but takes it out of the Tab
            // chain.
            option->setFocusPolicy(entry ? Qt::StrongFocus : Qt::ClickFocus);
            first = false;
        }
    }
    for (std::size_t ch = 0; ch < choices.size(); ++ch) {
        if (!d.choices[ch].group) {
            const QSignalBlocker blocker(choices[ch]);
            choices[ch]->setChecked(model.Checked(static_cast<int>(ch)));
        }
        // Options of groups and single check boxes alike get their enabled state here.
        choices[ch]->setEnabled(c.choiceEnabled[ch]);
    }
    // A disabled frame disables the controls inside it, whatever their own flags say; those flags
    // take effect again once the frame is enabled.
    for (std::size_t f = 0; f < frames.size(); ++f) frames[f]->setEnabled(c.frameEnabled[f]);
    for (std::size_t cmd = 0; cmd < commands.size(); ++cmd)
        commands[cmd]->setEnabled(c.commandEnabled[cmd]);
}

// Sync comes before the focus because a disabled field cannot take it, and the model may just have
// enabled the one it asks for. Moving the focus out of another field can run that field's
// focusLost handler, and with it this method again, before setFocus returns. changed() comes last,
// when the widgets show the new state.
void EditorPanel::AfterInput()
{
    Sync();
    if (const std::optional<int> focus = model.TakeFocusRequest()) Field(*focus)->setFocus();
    emit changed();
}

void EditorPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done at the first show, when the panel has been given its size; showing it again does not
    // shrink the font further.
    if (!fontFitted) {
        fontFitted = true;
        FitFontToSize(this);
    }
}

bool EditorPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Moving from one option to another clears the help text at FocusOut and sets it again at
    // FocusIn. A group without a help text leaves the text shown as it is.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (std::size_t c = 0; c < choices.size(); ++c) {
            if (choices[c] != watched) continue;
            // Only the options of a group are watched.
            const std::string& help = d.groups[static_cast<std::size_t>(*d.choices[c].group)].help;
            if (!help.empty())
                emit helpText(event->type() == QEvent::FocusIn ? help : std::string());
        }
    }
    // The event is passed on to the option, which needs it to draw its focus.
    return QWidget::eventFilter(watched, event);
}

}  // namespace trwk
