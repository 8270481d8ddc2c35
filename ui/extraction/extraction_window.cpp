/*
 * Shows the navaids of one extraction in a sorted identifier list beside a detail panel, and
 * writes the converted records to a database file. The constructor builds the controls, takes the
 * main window lock and fills the list from the extraction entries. A list line carries its record
 * number, by which ShowNavaid reads the record table in context, so entries and records must keep
 * the same order while the window is open. MakeDatabase saves that record table. Closing runs
 * through closeEvent into Finish, which empties both tables and then releases the lock.
 */
#include "ui/extraction/extraction_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "lib/core/cp1252.h"
#include "lib/core/file_names.h"
#include "lib/editor/editor_state.h"
#include "ui/support/dialogs.h"
#include "ui/support/list_order.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/program_context.h"
#include "ui/support/qt_text.h"
#include "ui/support/window_geometry.h"

namespace trwk {

namespace {

// Fixed size of the window, in twips.
constexpr int kWindowWidthTwips = 7365;
constexpr int kWindowHeightTwips = 3225;
// Width of the identifier list, in twips.
constexpr int kListWidthTwips = 1700;

const char* const kInfoCaptions[6] = {"Identifier", "Name",     nullptr,
                                      "Frequency",  "Latitude", "Longitude"};

// The format is set to plain text because a QLabel otherwise guesses it: a navaid name that looks
// like markup would be rendered instead of shown as it is.
QLabel* PlainLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

ExtractionWindow::ExtractionWindow(ProgramContext& programContext, AnyExtractionTable extracted,
                                   const std::string& bglName, QWidget* owner)
    // Owned by the main window, as a dialog window, so that the window manager keeps it above.
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context(programContext),
      kind(ExtractionKindOf(programContext.kind)),
      entries(std::move(extracted)),
      bglFileName(bglName),
      mainWindow(owner)
{
    setObjectName("frmExtrNAV");
    setAttribute(Qt::WA_DeleteOnClose);
    // Comes before FillList and the row selection, which use the widgets and the connection to
    // ShowNavaid made here.
    BuildControls();
    SetFixedSizeTwipsAtLeast(this, kWindowWidthTwips, kWindowHeightTwips);
    setWindowTitle(FromUtf8(UpperCaseUtf8(bglFileName) + kind.captionSuffix));

    mainWindowLock.emplace(mainWindow, this);
    CentreWindow(this);

    FillList();
    // FillList blocks the list's signals, so this selection is what first brings up details. With
    // an empty list there is no row 0, and the detail labels stay blank as they were built.
    listNAV->setCurrentRow(0);
    lblNavNb->setText(QString::number(EntryCount(entries)));
}

// The tables are emptied by the close; a window destroyed with its main window leaves them
// to the program that is ending.
ExtractionWindow::~ExtractionWindow() = default;

QGroupBox* ExtractionWindow::BuildInfoFrame()
{
    auto* frameInfo = new QGroupBox(QString::fromLatin1(kind.frameCaption), this);
    frameInfo->setObjectName("frameInfo");
    auto* infoGrid = new QGridLayout(frameInfo);
    for (std::size_t i = 0; i < LblInfo.size(); ++i) {
        const int row = static_cast<int>(i);
        const char* caption = i == 2 ? kind.typeLabel : kInfoCaptions[i];
        LblInfo[i] = PlainLabel(QString::fromLatin1(caption),
                                QStringLiteral("LblInfo(%1)").arg(row), frameInfo);
        LblInfoData[i] =
            PlainLabel(QString(), QStringLiteral("LblInfoData(%1)").arg(row), frameInfo);
        infoGrid->addWidget(LblInfo[i], row, 0);
        infoGrid->addWidget(LblInfoData[i], row, 1);
    }
    infoGrid->setColumnStretch(1, 1);
    return frameInfo;
}

// The count label takes its object name from the kind and starts empty; the constructor writes the
// number once the list is filled.
QFrame* ExtractionWindow::BuildCountFrame()
{
    auto* frameNavs = new QFrame(this);
    frameNavs->setObjectName("frameNavs");
    frameNavs->setFrameShape(QFrame::StyledPanel);
    lblData = PlainLabel(QString::fromLatin1(kind.countCaption), "lblData", frameNavs);
    lblNavNb = PlainLabel(QString(), QString::fromLatin1(kind.countLabelName), frameNavs);
    QFont bold = lblNavNb->font();
    bold.setBold(true);
    lblNavNb->setFont(bold);
    auto* navsRow = new QHBoxLayout(frameNavs);
    navsRow->addWidget(lblData);
    navsRow->addWidget(lblNavNb);
    navsRow->addStretch(1);
    return frameNavs;
}

void ExtractionWindow::BuildControls()
{
    // Made in the order of the focus chain.
    QGroupBox* frameInfo = BuildInfoFrame();
    listNAV = new QListWidget(this);
    listNAV->setObjectName("listNAV");
    listNAV->setFixedWidth(TwipsToPixels(this, kListWidthTwips));
    lblTitle1 = new QLabel(QString::fromLatin1(kind.listTitle), this);
    lblTitle1->setObjectName("lblTitle1");
    lblTitle1->setBuddy(listNAV);
    QFrame* frameNavs = BuildCountFrame();
    cmdMakeText = new QPushButton(QStringLiteral("&Make database"), this);
    cmdMakeText->setObjectName("cmdMakeText");
    cmdQuit = new QPushButton(QStringLiteral("&Quit"), this);
    cmdQuit->setObjectName("cmdQuit");

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lblTitle1);
    listColumn->addWidget(listNAV, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(frameInfo, 1);
    top->addLayout(listColumn);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frameNavs);
    bottom->addStretch(1);
    bottom->addWidget(cmdMakeText);
    bottom->addWidget(cmdQuit);
    // Margins as the editor window's, so that the designed size holds the controls at 96 dpi.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // The row passed is -1 when no line is current, which ShowNavaid answers by blanking the
    // details.
    connect(listNAV, &QListWidget::currentRowChanged, this, &ExtractionWindow::ShowNavaid);
    connect(cmdMakeText, &QPushButton::clicked, this, &ExtractionWindow::MakeDatabase);
    connect(cmdQuit, &QPushButton::clicked, this, &ExtractionWindow::close);
}

// Sorts pairs of text and entry index, so that the index survives the sort. With entry 0 "XYZ" and
// entry 1 "ABC", the first line is "ABC" with data 1 and the second "XYZ" with data 0.
void ExtractionWindow::FillList()
{
    // The lines in the list order, identifiers of equal text in file order.
    const int count = EntryCount(entries);
    std::vector<std::pair<QString, int>> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lines.emplace_back(FromCp1252(kind.listText(entries, i)), i);
    SortListEntries(lines);
    const QSignalBlocker blocker(listNAV);
    for (const auto& [text, i] : lines) {
        auto* item = new QListWidgetItem(text);
        // The record number travels with the line.
        item->setData(Qt::UserRole, i);
        listNAV->addItem(item);
    }
}

// row is a position in the sorted list, not a record number; the record number comes from the
// line's user data. Without a line it becomes -1, and that or a number past the record table
// clears the labels instead of reading outside the table.
void ExtractionWindow::ShowNavaid(int row)
{
    const QListWidgetItem* item = row >= 0 ? listNAV->item(row) : nullptr;
    const int i = item ? item->data(Qt::UserRole).toInt() : -1;
    if (i < 0 || i >= RecordCount(context.table)) {
        for (QLabel* label : LblInfoData) label->clear();
        return;
    }
    const DetailTexts texts =
        kind.details(context.table, i, context.settings.UseSeconds, context.numberLocale);
    for (std::size_t k = 0; k < texts.size(); ++k) LblInfoData[k]->setText(FromCp1252(texts[k]));
}

// Hides the window for the dialog, then either closes it after a successful write or shows it
// again. kind.extension must not be empty, since substr(1) on an empty string throws; it drops the
// first character for the default extension.
void ExtractionWindow::MakeDatabase()
{
    Prompts& prompts = context.prompts;
    Settings& settings = context.settings;
    hide();
    // A name typed without an extension gets the kind's, as the filter shows only such files.
    const FileRequest request{.title = kind.saveTitle,
                              .folder = settings.DataBaseLastPath,
                              .filterLabel = kind.filterLabel,
                              .filterPattern = kind.filterPattern,
                              .defaultExtension = std::string(kind.extension).substr(1),
                              .initialName = NameWithLastFourReplaced(bglFileName, kind.extension),
                              .otherExtensions = true};
    if (const std::optional<FileChoice> choice = AskSaveFileName(prompts, request)) {
        // Kept as soon as a file is chosen, so that a failed write still leaves the next dialog in
        // this folder.
        settings.DataBaseLastPath = FolderOfPath(choice->fullPath, choice->fileName);
        const Outcome outcome = WriteAnyDatabaseFile(choice->fullPath, choice->fileName,
                                                     context.table, !settings.DisableMessages);
        ShowOutcome(prompts, outcome, settings.DisableMessages);
        if (outcome.ok) {
            if (context.addRecentFile) context.addRecentFile(choice->fullPath);
            // Closing empties the tables through Finish, so nothing after it may use them; the
            // return also skips the show() below.
            close();
            return;
        }
    }
    // Cancelled or not written: the navaids are still there to be saved again.
    show();
    activateWindow();
}

// The flag makes a second close event harmless. The lock goes last: the main window becomes usable
// again when both tables are already empty, not while they still hold this extraction.
void ExtractionWindow::Finish()
{
    if (finished) return;
    finished = true;
    context.ClearTable();
    ClearExtractionTable(entries);
    mainWindowLock.reset();
}

// The Quit button, Escape, the title bar and a successful save all arrive here, so the clean-up
// has one place.
void ExtractionWindow::closeEvent(QCloseEvent* event)
{
    Finish();
    event->accept();
}

void ExtractionWindow::keyPressEvent(QKeyEvent* event)
{
    // cmdQuit is the cancel button: Escape anywhere in the window presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdQuit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace trwk
