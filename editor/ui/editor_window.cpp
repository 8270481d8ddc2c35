// The database editor window (frmEditDB), one for the three kinds: the identifier list, the
// browse, edit and add modes, the buttons, the help line, the questions and the closing.
// The kind's fields and rules come from its KindPanel.
#include "editor/ui/editor_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/cp1252.h"
#include "core/fixed_text.h"
#include "editor/ui/cp1252_validator.h"
#include "editor/ui/kind_panel.h"
#include "map/map_command.h"
#include "map/map_window.h"
#include "shell/support/dialogs.h"
#include "shell/support/list_order.h"
#include "shell/support/main_window_lock.h"
#include "shell/support/program_context.h"
#include "shell/support/qt_text.h"
#include "shell/support/window_geometry.h"

namespace trwk {

namespace {

const QColor kErrorText(192, 0, 0);
const QColor kHelpText(255, 255, 192);
const QColor kHelpBackground(64, 64, 64);

// The list order: alphabetical without regard to case, by the user's collation.
bool ListLess(const QString& a, const QString& b)
{
    return ListTextLess(a, b);
}

class EditorWindow : public QWidget, public EditorHost {
    Q_OBJECT

public:
    EditorWindow(ProgramContext& context, QWidget* mainWindow, const std::string& fileTitle,
                 const std::string& filePath);
    ~EditorWindow() override;

    // Builds the kind's panel and the window; false when the kind has no panel.
    bool Build();
    // The window's Load: fills the list, prepares the table, shows the first record.
    void Open();

    ProgramContext& Context() override { return context; }
    EditorState& State() override { return state; }
    void UpdateSaveButton() override;
    void SetHelpText(const std::string& text) override { lblHelp->setText(FromUtf8(text)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildListArea();
    void ConnectFields();
    // The map of the database: opened by cmdMap, it follows the selection and the edits.
    void AddMapButton(QVBoxLayout* buttons, QWidget* area);
    void OpenMap();
    void RefreshMap();

    // The list entry text of record i: its identifier without trailing blanks.
    QString EntryText(int recordIndex) const;
    int RecordOfRow(int row) const;
    // Inserts an entry at its place in the list order (after equal texts); gives its row.
    int InsertEntry(int recordIndex);
    // Removes the entry at row, showing nothing.
    void RemoveEntry(int row);
    // Makes row the selected entry and shows its record, once.
    void SelectRow(int row);
    void ShowSelected();

    void EnterEditMode();
    void EnterBrowseMode();
    void SetDeleteEnabling();
    void SetAddEnabling();

    void FieldTextChanged(int index);
    // The field's text in the window text colour when valid, dark red when not.
    void ColourField(int index, bool valid);
    void EditClicked();
    void AddClicked();
    void SaveClicked();
    void Commit();
    void QuitClicked();
    void DeleteClicked();
    // Writes the file; true when it was written (FailureFlag clear).
    bool WriteFile(bool showMessage);

    ProgramContext& context;
    QPointer<QWidget> mainWindow;
    std::optional<MainWindowLock> mainWindowLock;
    EditorState state;
    EditorTexts texts;
    // Escape presses cmdQuit while true: when the window opens and in edit mode.
    bool cancelButtonActive = true;

    KindPanel* panel = nullptr;
    QListWidget* list = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdQuit = nullptr;
    QLabel* lblHelp = nullptr;
    QPushButton* cmdMap = nullptr;
    QPointer<MapWindow> map;
};

EditorWindow::EditorWindow(ProgramContext& context, QWidget* mainWindow,
                           const std::string& fileTitle, const std::string& filePath)
    // Owned by the main window, as a dialog window, so that the window manager keeps it above.
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      context(context),
      mainWindow(mainWindow),
      texts(EditorTextsOf(context.kind))
{
    setObjectName("frmEditDB");
    setAttribute(Qt::WA_DeleteOnClose);
    state.fileTitle = fileTitle;
    state.filePath = filePath;
}

EditorWindow::~EditorWindow()
{
    // QWidget's destructor hides a window that is still shown, and the focus leaving a field
    // would then reach this part of the window, already gone: hide it, and let the panel and
    // its controls go, while the window is whole.
    hide();
    delete panel;
}

bool EditorWindow::Build()
{
    std::unique_ptr<KindPanel> made = MakeKindPanel(context, *this);
    if (!made) return false;
    panel = made.release();
    panel->setParent(this);
    state.fieldValid.assign(static_cast<std::size_t>(panel->FieldCount()), false);

    panel->PlaceListArea(BuildListArea());

    lblHelp = new QLabel(this);
    lblHelp->setObjectName("lblHelp");
    lblHelp->setAlignment(Qt::AlignCenter);
    lblHelp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblHelp->setAutoFillBackground(true);
    QPalette helpPalette = lblHelp->palette();
    helpPalette.setColor(QPalette::Window, kHelpBackground);
    helpPalette.setColor(QPalette::WindowText, kHelpText);
    lblHelp->setPalette(helpPalette);
    lblHelp->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(panel, 1);
    layout->addWidget(lblHelp);

    ConnectFields();
    const QSize size = panel->WindowSizeTwips();
    SetFixedSizeTwips(this, size.width(), size.height());
    return true;
}

QWidget* EditorWindow::BuildListArea()
{
    auto* area = new QWidget;
    list = new QListWidget(area);
    list->setObjectName(FromUtf8(texts.listName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);

    const auto button = [area](const std::string& caption, const char* name) {
        auto* b = new QPushButton(FromUtf8(caption), area);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdEdit = button(texts.editCaption, "cmdEdit");
    cmdNew = button(texts.addCaption, "cmdNew");
    cmdDelete = button(texts.deleteCaption, "cmdDelete");
    cmdSave = button("&Save", "cmdSave");
    cmdQuit = button("&Quit", "cmdQuit");

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdDelete);
    buttons->addSpacing(14);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdQuit);
    AddMapButton(buttons, area);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(list, &QListWidget::currentRowChanged, this, [this](int) { ShowSelected(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (!state.editMode) EditClicked();
    });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditClicked(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { AddClicked(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { QuitClicked(); });
    return area;
}

void EditorWindow::ConnectFields()
{
    for (int i = 0; i < panel->FieldCount(); ++i) {
        EditorField* field = panel->Field(i);
        // Identifier and name are stored as Windows-1252 text.
        if (i <= 1) field->setValidator(new Cp1252Validator(field));
        // textChanged, not textEdited: a text set by the program in edit mode is checked too.
        connect(field, &QLineEdit::textChanged, this, [this, i] { FieldTextChanged(i); });
        connect(field, &EditorField::focusGained, this,
                [this, i] { SetHelpText(panel->HelpText(i)); });
        connect(field, &EditorField::focusLost, this, [this] { SetHelpText(std::string()); });
    }
}

void EditorWindow::AddMapButton(QVBoxLayout* buttons, QWidget* area)
{
    cmdMap = new QPushButton("&Map", area);
    cmdMap->setObjectName("cmdMap");
    cmdMap->setAutoDefault(false);
    buttons->addWidget(cmdMap);
    connect(cmdMap, &QPushButton::clicked, this, [this] { OpenMap(); });
}

void EditorWindow::OpenMap()
{
    if (!map) {
        map = new MapWindow(context.prompts, MapOptionsOf(context), this);
        // A navaid chosen on the map selects its entry, in browse mode.
        connect(map, &MapWindow::recordClicked, this, [this](int record) {
            if (state.editMode) return;
            for (int row = 0; row < list->count(); ++row)
                if (RecordOfRow(row) == record) {
                    SelectRow(row);
                    return;
                }
        });
        RefreshMap();
        // Beside the editor when the screen has room, else over its right part; on the screen.
        const QRect screen = this->screen()->availableGeometry();
        const QRect frame = frameGeometry();
        map->resize(std::min(map->width(), screen.width() - 40), std::min(map->height(), screen.height() - 60));
        const int x = std::max(screen.left(), std::min(frame.right() + 8, screen.right() - map->width() - 10));
        const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() - map->height() - 40));
        map->move(x, y);
    }
    map->show();
    map->raise();
    map->activateWindow();
}

void EditorWindow::RefreshMap()
{
    if (!map) return;
    map->SetDatabase(NavaidSet{state.fileTitle, CoverageNavaidsOf(context.table)});
    map->HighlightRecord(RecordOfRow(list->currentRow()), true);
}

void EditorWindow::Open()
{
    std::optional<BusyPointer> busy;
    busy.emplace(context.prompts);
    mainWindowLock.emplace(mainWindow, this);

    state.editMode = false;
    state.addingRecord = false;
    state.databaseSaved = true;
    const int count = RecordCount(context.table);
    state.listCount = static_cast<std::int16_t>(count);
    setWindowTitle(FromUtf8(EditorCaption(state.fileTitle)));

    // Every record in table order, placed in the list order in one go.
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) entries.emplace_back(EntryText(i), i);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return ListLess(a.first, b.first); });
    {
        const QSignalBlocker blocker(list);
        for (const auto& [text, index] : entries) {
            auto* item = new QListWidgetItem(text);
            item->setData(Qt::UserRole, index);
            list->addItem(item);
        }
    }

    panel->PrepareTable();

    if (context.settings.UseSeconds) {
        for (int i : panel->LatitudeFields()) panel->Field(i)->setMaxLength(11);
        for (int i : panel->LongitudeFields()) panel->Field(i)->setMaxLength(12);
    }

    list->setEnabled(true);
    cmdEdit->setEnabled(true);
    SetAddEnabling();
    cmdSave->setEnabled(true);
    SetDeleteEnabling();
    cancelButtonActive = true;

    SelectRow(0);
    show();
    CentreWindow(this);
    activateWindow();
}

QString EditorWindow::EntryText(int recordIndex) const
{
    return FromCp1252(TrimRight(RecordIdentifier(context.table, recordIndex)));
}

int EditorWindow::RecordOfRow(int row) const
{
    const QListWidgetItem* item = list->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int EditorWindow::InsertEntry(int recordIndex)
{
    const QString text = EntryText(recordIndex);
    // Binary search for the first entry that sorts after the text.
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (ListLess(text, list->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, recordIndex);
    const QSignalBlocker blocker(list);
    list->insertItem(low, item);
    return low;
}

void EditorWindow::RemoveEntry(int row)
{
    const QSignalBlocker blocker(list);
    delete list->takeItem(row);
}

void EditorWindow::SelectRow(int row)
{
    {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(row);
    }
    ShowSelected();
}

void EditorWindow::ShowSelected()
{
    const int recordIndex = RecordOfRow(list->currentRow());
    if (recordIndex >= 0) panel->ShowRecord(recordIndex);
    if (map) map->HighlightRecord(recordIndex, true);
}

void EditorWindow::UpdateSaveButton()
{
    if (state.editMode) cmdSave->setEnabled(panel->AllValid());
}

void EditorWindow::SetDeleteEnabling()
{
    cmdDelete->setEnabled(state.listCount > 1);
}

void EditorWindow::SetAddEnabling()
{
    // A database holds at most kMaxRecords records, deleted ones included until written.
    cmdNew->setEnabled(RecordCount(context.table) < static_cast<int>(kMaxRecords));
}

void EditorWindow::EnterEditMode()
{
    cmdEdit->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    list->setEnabled(false);
    cmdQuit->setText("&Cancel");
    cancelButtonActive = true;
    cmdSave->setText("&OK");
    panel->SetEditControls(true);
    // Last, so that the changes above run no field checks.
    state.editMode = true;
}

void EditorWindow::EnterBrowseMode()
{
    cmdEdit->setEnabled(true);
    SetAddEnabling();
    list->setEnabled(true);
    SetDeleteEnabling();
    panel->SetEditControls(false);
    cmdQuit->setText("&Quit");
    cancelButtonActive = false;
    cmdSave->setText("&Save");
    state.editMode = false;
}

void EditorWindow::FieldTextChanged(int index)
{
    if (!state.editMode) return;
    const bool valid = panel->CheckField(index);
    state.fieldValid[static_cast<std::size_t>(index)] = valid;
    ColourField(index, valid);
    UpdateSaveButton();
}

void EditorWindow::ColourField(int index, bool valid)
{
    EditorField* field = panel->Field(index);
    QPalette palette = field->palette();
    const QColor colour = valid ? QApplication::palette().color(QPalette::Text) : kErrorText;
    // The disabled group keeps its grey.
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    field->setPalette(palette);
}

void EditorWindow::EditClicked()
{
    // The list always holds an entry; without one there is nothing to edit.
    if (RecordOfRow(list->currentRow()) < 0) return;
    EnterEditMode();
    std::fill(state.fieldValid.begin(), state.fieldValid.end(), true);
    // Every field counts as valid now, so none may still show the error colour of an
    // earlier edit.
    for (int i = 0; i < panel->FieldCount(); ++i)
        ColourField(i, true);
    state.identAtEditStart = ToUtf8(panel->Field(0)->text());
    panel->Field(0)->setFocus();
}

void EditorWindow::AddClicked()
{
    panel->ClearFields();
    EnterEditMode();
    state.addingRecord = true;
    cmdSave->setEnabled(false);
    panel->Field(0)->setFocus();
}

void EditorWindow::SaveClicked()
{
    if (state.editMode)
        Commit();
    else
        WriteFile(!context.settings.DisableMessages);
}

void EditorWindow::Commit()
{
    if (!texts.frequencyQuestion.empty() && !panel->StrictFrequencyOk() &&
        !context.settings.DisableMessages) {
        if (Ask(context.prompts, texts.frequencyQuestion, Buttons::YesNo, Answer::No) !=
            Answer::Yes)
            return;
    }
    if (state.addingRecord) {
        const int recordIndex = AppendRecord(context.table);
        panel->StoreRecord(recordIndex);
        ++state.listCount;
        EnterBrowseMode();
        SelectRow(InsertEntry(recordIndex));
        state.addingRecord = false;
    } else {
        const int row = list->currentRow();
        const int recordIndex = RecordOfRow(row);
        panel->StoreRecord(recordIndex);
        EnterBrowseMode();
        const std::string stored = Cp1252ToUtf8(Trim(RecordIdentifier(context.table, recordIndex)));
        if (stored != state.identAtEditStart) {
            RemoveEntry(row);
            SelectRow(InsertEntry(recordIndex));
        }
    }
    state.databaseSaved = false;
    RefreshMap();
}

void EditorWindow::QuitClicked()
{
    if (!state.editMode) {
        close();
        return;
    }
    // Cancel: the record shown again while editMode is still true, so that every change
    // runs its check and the kind's rules.
    ShowSelected();
    EnterBrowseMode();
    state.addingRecord = false;
    // In browse mode the button writes the file, which is always possible: a shown record
    // whose stored values fail their checks must not leave it disabled.
    cmdSave->setEnabled(true);
}

void EditorWindow::DeleteClicked()
{
    if (!context.settings.DisableMessages && Ask(context.prompts, texts.deleteQuestion,
                                                 Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
        return;
    const int row = list->currentRow();
    const int recordIndex = RecordOfRow(row);
    if (recordIndex < 0) return;
    BlankRecordIdentifier(context.table, recordIndex);
    RemoveEntry(row);
    SelectRow(std::min(row, list->count() - 1));
    --state.listCount;
    state.databaseSaved = false;
    if (state.listCount <= 1) cmdDelete->setEnabled(false);
    RefreshMap();
}

bool EditorWindow::WriteFile(bool showMessage)
{
    const Outcome outcome =
        WriteAnyDatabaseFile(state.filePath, state.fileTitle, context.table, showMessage);
    ShowOutcome(context.prompts, outcome, context.settings.DisableMessages);
    if (outcome.ok) state.databaseSaved = true;
    return outcome.ok;
}

void EditorWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButtonActive) cmdQuit->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (!state.databaseSaved) {
        const Answer answer = Ask(context.prompts, SaveQuestion(state.fileTitle),
                                  Buttons::YesNoCancel, Answer::Cancel);
        if (answer == Answer::Cancel ||
            (answer == Answer::Yes && !WriteFile(/*showMessage=*/false))) {
            event->ignore();
            return;
        }
    }
    state = EditorState{};
    context.ClearTable();
    mainWindowLock.reset();
    event->accept();
}

}  // namespace

void OpenEditorWindow(ProgramContext& context, QWidget* mainWindow, const std::string& fileTitle,
                      const std::string& filePath)
{
    auto* window = new EditorWindow(context, mainWindow, fileTitle, filePath);
    if (!window->Build()) {
        delete window;
        ShowOutcome(context.prompts,
                    Outcome::Failure("Internal Error", "The " + std::string(KindWord(context.kind)) +
                                                           " database editor is not available"),
                    false);
        context.ClearTable();
        FocusMainWindow(mainWindow);
        return;
    }
    window->Open();
}

}  // namespace trwk

#include "editor_window.moc"
