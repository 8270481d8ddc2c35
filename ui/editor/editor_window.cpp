// The database editor window (frmEditDB), one for the three kinds: the identifier list, the
// browse, edit and add modes, the buttons, the help line, the questions and the closing.
// The kind's fields and rules come from its description, held by the editor model and shown
// by the editor panel.
#include "ui/editor/editor_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "lib/bgl/magvar.h"
#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "lib/core/write_lock.h"
#include "lib/editor/editor_model.h"
#include "lib/editor/editor_state.h"
#include "ui/editor/editor_map.h"
#include "ui/editor/editor_panel.h"
#include "ui/editor/entry_list.h"
#include "ui/support/dialogs.h"
#include "ui/support/list_order.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/program_context.h"
#include "ui/support/qt_text.h"
#include "ui/support/window_geometry.h"

namespace trwk {

namespace {

const QColor kHelpText(255, 255, 192);
const QColor kHelpBackground(64, 64, 64);

// The settings of the editor's texts and rules, from the program's.
EditorSettings EditorSettingsOf(const ProgramContext& context)
{
    EditorSettings s;
    s.useSeconds = context.settings.UseSeconds;
    s.useStandardRange = context.settings.UseStandardRange;
    s.computeMagVar = context.settings.ComputeMagVar;
    s.locale = context.numberLocale;
    const std::string path = context.magVarFilePath;
    s.lookup = [path](double lat, double lon) { return LookupMagVar(path, lat, lon); };
    return s;
}

// The help line while Add is disabled for a full database.
std::string FullDatabaseText()
{
    return "The database is full (" + std::to_string(kMaxRecords) +
           " records): Delete a record and Save to add another";
}

class DatabaseEditor : public EditorWindow {
    Q_OBJECT

public:
    DatabaseEditor(ProgramContext& context, QWidget* mainWindow, const std::string& fileTitle,
                   const std::string& filePath, const FileIdentity& identityWhenRead);
    ~DatabaseEditor() override;

    int SelectedRecord() const override { return list->RecordOfRow(list->currentRow()); }
    bool SelectRecord(int recordIndex) override;
    bool AddButton(QPushButton* button) override;
    void CheckFile(const std::string& note) override
    {
        const QScopedValueRollback<std::string> keep(readAgainNote, note);
        CheckFileOnActivation();
    }

    // Builds the kind's panel and the window.
    void Build();
    // The window's Load: fills the list, prepares the table, shows the first record.
    void Open();

    // In edit mode: cmdSave enabled exactly when every field that takes part is valid.
    void UpdateSaveButton();
    void SetHelpText(const std::string& text) { lblHelp->setText(FromUtf8(text)); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildListArea();
    // Fills the list with an entry per record of the table, in the list order.
    void FillList();

    // The list entry text of record i: its identifier without trailing blanks.
    QString EntryText(int recordIndex) const;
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
    // Add enabled unless the database is full; the help line says when it is.
    bool Full() const;
    void SetAddEnabling();
    void ShowHelp(const std::string& text);

    void EditClicked();
    void AddClicked();
    void SaveClicked();
    void Commit();
    // Stores the fields into record i; on a changed text that cannot be stored, the window
    // stays in edit mode with that field marked and focused, and gives false.
    bool Store(int recordIndex);
    void QuitClicked();
    void DeleteClicked();
    // Writes the file; true when it was written (FailureFlag clear).
    bool WriteFile(bool showMessage);

    // What may happen before the window writes over its file.
    enum class WriteCheck { Write, ReadAgain, Cancel };
    // Compares the file with the one the records came from. When another program has
    // changed, replaced or removed it meanwhile, asks whether to write over it anyway, to
    // read it again instead (a changed file), or neither.
    WriteCheck CheckBeforeWrite();
    // The Save of browse mode, and the answer to the question at activation: writes, or reads
    // the file again, as CheckBeforeWrite decides.
    void WriteOrReadAgain();
    // Takes the database's write lock, or shows why it cannot be had.
    bool LockFile(WriteLock& lock);
    // Reads the file again into the record table, leaving edit mode and dropping every change
    // of the window; the entry of the same identifier stays selected. When the file cannot
    // be read, shows the reader's message, keeps the window as it was and gives false.
    bool ReadFileAgain();
    // The window was activated: a file changed meanwhile is read again when the window
    // holds no change of its own, and gets the question of CheckBeforeWrite otherwise.
    void CheckFileOnActivation();
    void CheckFileSoon();

    ProgramContext& context;
    QPointer<QWidget> mainWindow;
    std::optional<MainWindowLock> mainWindowLock;
    EditorState state;
    EditorTexts texts;
    // The kind's controls, a child of the window, and the editor model that the panel holds.
    EditorPanel* panel;
    EditorModel& model;
    // Escape presses cmdQuit while true: when the window opens and in edit mode.
    bool cancelButtonActive = true;
    // Deleted records that the last write of the file left out: they stay in the table (its
    // entries keep their record indices) but no longer count against kMaxRecords.
    int recordsWrittenAway = 0;
    // The file as the window last looked at it (a change is acted on once), and whether the
    // window is comparing, writing or reading it right now.
    FileIdentity lastSeen;
    bool busyWithFile = false;
    // The help line of CheckFile's reading again, when given.
    std::string readAgainNote;

    EntryList* list = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdQuit = nullptr;
    QVBoxLayout* buttonColumn = nullptr;
    QWidget* buttonSlot = nullptr;
    QLabel* lblHelp = nullptr;
};

DatabaseEditor::DatabaseEditor(ProgramContext& programContext, QWidget* owner,
                               const std::string& fileTitle, const std::string& filePath,
                               const FileIdentity& identityWhenRead)
    // Owned by the main window, as a dialog window, so that the window manager keeps it above.
    : EditorWindow(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      context(programContext),
      mainWindow(owner),
      texts(EditorTextsOf(programContext.kind)),
      panel(new EditorPanel(DescriptionOf(programContext.kind), EditorSettingsOf(programContext),
                            this)),
      model(panel->Model())
{
    setObjectName("frmEditDB");
    setAttribute(Qt::WA_DeleteOnClose);
    state.fileTitle = fileTitle;
    state.filePath = filePath;
    state.fileIdentity = identityWhenRead;
    lastSeen = identityWhenRead;
    // Coming back from another program to any window of this one (the map beside the editor,
    // say) looks at the file too.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState applicationState) {
                if (applicationState == Qt::ApplicationActive) CheckFileSoon();
            });
}

DatabaseEditor::~DatabaseEditor()
{
    // QWidget's destructor hides a window that is still shown, and the focus leaving a field
    // would then reach this part of the window, already gone: hide it while the window is
    // whole.
    hide();
}

void DatabaseEditor::Build()
{
    panel->PlaceListArea(BuildListArea());
    connect(panel, &EditorPanel::changed, this, [this] { UpdateSaveButton(); });
    connect(panel, &EditorPanel::helpText, this,
            [this](const std::string& text) { ShowHelp(text); });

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

    const EditorDescription& d = model.Description();
    SetFixedSizeTwips(this, d.widthTwips, d.heightTwips);
}

QWidget* DatabaseEditor::BuildListArea()
{
    auto* area = new QWidget;
    list = new EntryList([this](int recordIndex) { return EntryText(recordIndex); }, area);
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
    // Room for one more command button a little apart below Quit (AddButton), kept while it
    // is empty so that the window's layout is the same with or without it.
    buttons->addSpacing(14);
    buttonSlot = new QWidget(area);
    buttonSlot->setObjectName("buttonSlot");
    buttonSlot->setFixedHeight(cmdQuit->sizeHint().height());
    QSizePolicy keep = buttonSlot->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    buttonSlot->setSizePolicy(keep);
    buttonSlot->hide();
    buttons->addWidget(buttonSlot);
    buttons->addStretch(1);
    buttonColumn = buttons;

    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);

    connect(list, &EntryList::currentRowChanged, this, [this](int) { ShowSelected(); });
    connect(list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (!state.editMode) EditClicked();
    });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditClicked(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { AddClicked(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { QuitClicked(); });
    return area;
}

void DatabaseEditor::Open()
{
    std::optional<BusyPointer> busy;
    busy.emplace(context.prompts);
    mainWindowLock.emplace(mainWindow, this);

    state.editMode = false;
    state.addingRecord = false;
    state.databaseSaved = true;
    setWindowTitle(FromUtf8(EditorCaption(state.fileTitle)));
    FillList();
    panel->ApplySettings();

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

void DatabaseEditor::FillList()
{
    const int count = RecordCount(context.table);
    state.listCount = static_cast<std::int16_t>(count);
    // Every record in table order, placed in the list order in one go.
    const std::vector<std::uint32_t> order =
        ListTextOrder(static_cast<std::size_t>(count),
                      [this](std::size_t i) { return EntryText(static_cast<int>(i)); });
    {
        const QSignalBlocker blocker(list);
        list->Fill(std::vector<int>(order.begin(), order.end()));
    }
    // The kind's preparation of the table: it does not count as a change.
    const EditorDescription& d = model.Description();
    if (d.prepare) d.prepare(context.table, model.Settings());
}

QString DatabaseEditor::EntryText(int recordIndex) const
{
    return FromCp1252(TrimRight(RecordIdentifier(context.table, recordIndex)));
}

int DatabaseEditor::InsertEntry(int recordIndex)
{
    const QString text = EntryText(recordIndex);
    // Binary search for the first entry that sorts after the text.
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (ListTextLess(text, list->TextOfRow(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    const QSignalBlocker blocker(list);
    list->Insert(low, recordIndex);
    return low;
}

void DatabaseEditor::RemoveEntry(int row)
{
    const QSignalBlocker blocker(list);
    list->Remove(row);
}

void DatabaseEditor::SelectRow(int row)
{
    {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(row);
    }
    ShowSelected();
}

void DatabaseEditor::ShowSelected()
{
    const int recordIndex = list->RecordOfRow(list->currentRow());
    if (recordIndex < 0) return;
    model.Show(RecordAt(context.table, recordIndex));
    panel->Sync();
    emit recordSelected(recordIndex);
}

bool DatabaseEditor::SelectRecord(int recordIndex)
{
    if (state.editMode) return false;
    const std::optional<int> row = list->RowOfRecord(recordIndex);
    if (row) SelectRow(*row);
    return row.has_value();
}

bool DatabaseEditor::AddButton(QPushButton* button)
{
    if (!buttonSlot) return false;
    button->setParent(buttonSlot->parentWidget());
    button->setAutoDefault(false);
    delete buttonColumn->replaceWidget(buttonSlot, button);
    delete buttonSlot;
    buttonSlot = nullptr;
    button->show();
    return true;
}

void DatabaseEditor::UpdateSaveButton()
{
    if (state.editMode) cmdSave->setEnabled(model.AllValid());
}

void DatabaseEditor::SetDeleteEnabling()
{
    cmdDelete->setEnabled(state.listCount > 1);
}

bool DatabaseEditor::Full() const
{
    // A database holds at most kMaxRecords records, deleted ones included until written.
    return RecordCount(context.table) - recordsWrittenAway >= static_cast<int>(kMaxRecords);
}

void DatabaseEditor::SetAddEnabling()
{
    const bool full = Full();
    cmdNew->setEnabled(!full);
    // The help line tells why Add is disabled while it shows nothing else, and no longer
    // once Add is enabled again; any other text stays.
    const QString fullText = FromUtf8(FullDatabaseText());
    if (full && !state.editMode && lblHelp->text().isEmpty())
        SetHelpText(FullDatabaseText());
    else if ((!full || state.editMode) && lblHelp->text() == fullText)
        SetHelpText(std::string());
}

void DatabaseEditor::ShowHelp(const std::string& text)
{
    // With nothing else to show in browse mode, the help line tells why Add is disabled.
    SetHelpText(text.empty() && !state.editMode && Full() ? FullDatabaseText() : text);
}

void DatabaseEditor::EnterEditMode()
{
    cmdEdit->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    list->setEnabled(false);
    cmdQuit->setText("&Cancel");
    cancelButtonActive = true;
    cmdSave->setText("&OK");
    state.editMode = true;
}

void DatabaseEditor::EnterBrowseMode()
{
    cmdEdit->setEnabled(true);
    list->setEnabled(true);
    SetDeleteEnabling();
    model.EndEdit();
    panel->Sync();
    cmdQuit->setText("&Quit");
    cancelButtonActive = false;
    cmdSave->setText("&Save");
    state.editMode = false;
    SetAddEnabling();
}

void DatabaseEditor::EditClicked()
{
    // The list always holds an entry; without one there is nothing to edit.
    if (list->RecordOfRow(list->currentRow()) < 0) return;
    EnterEditMode();
    // Every shown text counts as valid as it stands, and none shows the error colour of an
    // earlier edit.
    model.BeginEdit();
    panel->Sync();
    state.identAtEditStart = ToUtf8(panel->Field(0)->text());
    panel->Field(0)->setFocus();
}

void DatabaseEditor::AddClicked()
{
    EnterEditMode();
    model.BeginAdd();
    panel->Sync();
    state.addingRecord = true;
    cmdSave->setEnabled(false);
    panel->Field(0)->setFocus();
}

void DatabaseEditor::SaveClicked()
{
    if (state.editMode) {
        Commit();
    } else {
        WriteOrReadAgain();
        // The list is the window's home: the arrow keys move through it again.
        list->setFocus();
    }
}

void DatabaseEditor::Commit()
{
    if (!texts.frequencyQuestion.empty() && !model.StrictFrequencyOk() &&
        !context.settings.DisableMessages) {
        if (Ask(context.prompts, texts.frequencyQuestion, Buttons::YesNo, Answer::No) !=
            Answer::Yes)
            return;
    }
    if (state.addingRecord) {
        const int recordIndex = AppendRecord(context.table);
        if (!Store(recordIndex)) {
            RemoveLastRecord(context.table);
            return;
        }
        ++state.listCount;
        EnterBrowseMode();
        state.addingRecord = false;
        emit recordAdded(recordIndex);
        SelectRow(InsertEntry(recordIndex));
    } else {
        const int row = list->currentRow();
        const int recordIndex = list->RecordOfRow(row);
        if (!Store(recordIndex)) return;
        EnterBrowseMode();
        emit recordChanged(recordIndex);
        const std::string stored = Cp1252ToUtf8(Trim(RecordIdentifier(context.table, recordIndex)));
        if (stored != state.identAtEditStart) {
            RemoveEntry(row);
            SelectRow(InsertEntry(recordIndex));
        }
    }
    state.databaseSaved = false;
    list->setFocus();
}

bool DatabaseEditor::Store(int recordIndex)
{
    AnyRecord record = RecordAt(context.table, recordIndex);
    const StoreResult result = model.Store(record);
    if (!result.ok) {
        panel->Sync();
        UpdateSaveButton();
        if (result.field) panel->Field(*result.field)->setFocus();
        return false;
    }
    PutRecord(context.table, recordIndex, record);
    return true;
}

void DatabaseEditor::QuitClicked()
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
    list->setFocus();
}

void DatabaseEditor::DeleteClicked()
{
    if (!context.settings.DisableMessages &&
        Ask(context.prompts, texts.deleteQuestion, Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
        return;
    const int row = list->currentRow();
    const int recordIndex = list->RecordOfRow(row);
    if (recordIndex < 0) return;
    BlankRecordIdentifier(context.table, recordIndex);
    RemoveEntry(row);
    emit recordDeleted(recordIndex);
    SelectRow(std::min(row, list->count() - 1));
    --state.listCount;
    state.databaseSaved = false;
    if (state.listCount <= 1) cmdDelete->setEnabled(false);
}

bool DatabaseEditor::WriteFile(bool showMessage)
{
    const Outcome outcome =
        WriteAnyDatabaseFile(state.filePath, state.fileTitle, context.table, showMessage);
    ShowOutcome(context.prompts, outcome, context.settings.DisableMessages);
    if (outcome.ok) {
        state.databaseSaved = true;
        // The file holds the records whose identifier is not blank.
        recordsWrittenAway = 0;
        for (int i = 0, count = RecordCount(context.table); i < count; ++i)
            if (Trim(RecordIdentifier(context.table, i)).empty()) ++recordsWrittenAway;
        if (!state.editMode) SetAddEnabling();
        state.fileIdentity = IdentityOfFile(state.filePath);
        lastSeen = state.fileIdentity;
    }
    return outcome.ok;
}

DatabaseEditor::WriteCheck DatabaseEditor::CheckBeforeWrite()
{
    const FileIdentity now = IdentityOfFile(state.filePath);
    lastSeen = now;
    // The questions guard against lost work, so DisableMessages does not answer them.
    switch (ChangeOf(state.fileIdentity, now)) {
        case FileChange::None:
            return WriteCheck::Write;
        case FileChange::Removed:
            return Ask(context.prompts, FileRemovedQuestion(state.fileTitle), Buttons::YesNo,
                       Answer::No) == Answer::Yes
                       ? WriteCheck::Write
                       : WriteCheck::Cancel;
        case FileChange::Changed:
        case FileChange::Replaced:
            break;
    }
    switch (Ask(context.prompts, FileChangedQuestion(state.fileTitle), Buttons::YesNoCancel,
                Answer::Cancel)) {
        case Answer::Yes:
            return WriteCheck::Write;
        case Answer::No:
            return WriteCheck::ReadAgain;
        default:
            return WriteCheck::Cancel;
    }
}

bool DatabaseEditor::LockFile(WriteLock& lock)
{
    // Held from the look at the file to the end of the write, so that no other program's
    // write falls between the two.
    const Outcome locked = LockDatabaseFile(lock, state.filePath, state.fileTitle);
    ShowOutcome(context.prompts, locked, context.settings.DisableMessages);
    return locked.ok;
}

void DatabaseEditor::WriteOrReadAgain()
{
    const QScopedValueRollback<bool> busy(busyWithFile, true);
    WriteLock lock;
    if (!LockFile(lock)) return;
    switch (CheckBeforeWrite()) {
        case WriteCheck::Write:
            WriteFile(!context.settings.DisableMessages);
            break;
        case WriteCheck::ReadAgain:
            if (ReadFileAgain()) SetHelpText(FileReadAgainNote(state.fileTitle));
            break;
        case WriteCheck::Cancel:
            break;
    }
}

bool DatabaseEditor::ReadFileAgain()
{
    // Looked at before the read: a change while it reads shows at the next look.
    const FileIdentity identity = IdentityOfFile(state.filePath);
    lastSeen = identity;
    AnyRecordTable fresh = EmptyTableOf(context.kind);
    const Outcome read = ReadAnyDatabaseFile(state.filePath, state.fileTitle, fresh);
    if (!read.ok) {
        ShowOutcome(context.prompts, read, false);
        return false;
    }
    const QString selected = list->TextOfRow(list->currentRow());
    if (state.editMode) {
        EnterBrowseMode();
        state.addingRecord = false;
    }
    context.table = std::move(fresh);
    recordsWrittenAway = 0;
    state.fileIdentity = identity;
    state.databaseSaved = true;
    FillList();
    SetAddEnabling();
    SetDeleteEnabling();
    cmdSave->setEnabled(true);
    SelectRow(list->RowOfText(selected).value_or(0));
    emit recordsReloaded();
    list->setFocus();
    return true;
}

void DatabaseEditor::CheckFileSoon()
{
    // After the activation has been handled: a question asked from inside it would be
    // shown while the window system is still switching windows.
    QMetaObject::invokeMethod(
        this, [this] { CheckFileOnActivation(); }, Qt::QueuedConnection);
}

void DatabaseEditor::CheckFileOnActivation()
{
    if (busyWithFile || !isVisible() || QApplication::activeModalWidget()) return;
    const FileIdentity now = IdentityOfFile(state.filePath);
    if (now == lastSeen) return;
    lastSeen = now;
    const FileChange change = ChangeOf(state.fileIdentity, now);
    if (change == FileChange::None) return;
    if (state.databaseSaved && !state.editMode) {
        // Nothing of the window's own is lost: the file as the other program left it.
        if (change != FileChange::Removed) {
            const QScopedValueRollback<bool> busy(busyWithFile, true);
            if (ReadFileAgain())
                SetHelpText(readAgainNote.empty() ? FileReadAgainNote(state.fileTitle)
                                                  : readAgainNote);
            return;
        }
        // The window holds the only copy of the records now: closing asks to save them, and
        // Save writes them as the help line says, without asking again.
        state.databaseSaved = false;
        state.fileIdentity = now;
        SetHelpText(FileRemovedNote(state.fileTitle));
        return;
    }
    WriteOrReadAgain();
}

void DatabaseEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // At a fractional pixel ratio (120 or 144 dpi) the list's viewport, rounded out to whole
    // pixels, would cover the right and bottom lines of its frame: they keep a pixel of
    // their own.
    const double ratio = devicePixelRatioF();
    const bool fractional = ratio != std::floor(ratio);
    list->KeepFrameLines(fractional);
}

bool DatabaseEditor::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) CheckFileSoon();
    return EditorWindow::event(event);
}

void DatabaseEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButtonActive) cmdQuit->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DatabaseEditor::closeEvent(QCloseEvent* event)
{
    if (!state.databaseSaved) {
        const Answer answer = Ask(context.prompts, SaveQuestion(state.fileTitle),
                                  Buttons::YesNoCancel, Answer::Cancel);
        bool stay = answer == Answer::Cancel;
        if (answer == Answer::Yes) {
            const QScopedValueRollback<bool> busy(busyWithFile, true);
            WriteLock lock;
            // Reading again before closing would show nothing: the file stays as the other
            // program left it, and the window's changes go.
            const WriteCheck check = LockFile(lock) ? CheckBeforeWrite() : WriteCheck::Cancel;
            stay = check == WriteCheck::Cancel ||
                   (check == WriteCheck::Write && !WriteFile(/*showMessage=*/false));
        }
        if (stay) {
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

EditorWindow* OpenEditorWindow(ProgramContext& context, QWidget* mainWindow,
                               const std::string& fileTitle, const std::string& filePath,
                               std::optional<FileIdentity> identityWhenRead)
{
    auto* window = new DatabaseEditor(context, mainWindow, fileTitle, filePath,
                                      identityWhenRead.value_or(IdentityOfFile(filePath)));
    window->Build();
    AddMapCommand(*window, context, fileTitle);
    window->Open();
    return window;
}

}  // namespace trwk

#include "editor_window.moc"
