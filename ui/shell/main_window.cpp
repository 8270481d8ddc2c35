#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPalette>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "lib/core/cp1252.h"
#include "lib/core/file_identity.h"
#include "lib/core/file_names.h"
#include "lib/core/kind_words.h"
#include "lib/editor/text_forms.h"
#include "lib/platform/paths.h"
#include "lib/platform/settings_file.h"
#include "lib/platform/simulator_folder.h"
#include "ui/editor/editor_window.h"
#include "ui/extraction/extract_command.h"
#include "ui/import/editor_update.h"
#include "ui/import/import_window.h"
#include "ui/map/map_command.h"
#include "ui/map/map_window.h"
#include "ui/shell/hand_over.h"
#include "ui/shell/make_bgl_command.h"
#include "ui/shell/options_dialog.h"
#include "ui/support/dialogs.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/qt_text.h"
#include "ui/support/window_geometry.h"

namespace trwk {

namespace {

constexpr int kMainWidthTwips = 9480;
constexpr int kMainHeightTwips = 6510;

// How often a handed-over file that waits for the work at hand looks again.
constexpr int kPendingRetryMs = 300;

// A caption shows "&" as an access key; a file name shows its own "&" as it is.
QString MenuText(const std::string& text)
{
    return FromUtf8(text).replace("&", "&&");
}

// A path named on the command line, absolute and without "." or ".." steps.
std::string AbsolutePathOf(const std::string& path)
{
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? std::filesystem::path(path) : absolute).lexically_normal();
}

bool HasBglExtension(const std::string& path)
{
    return path.size() >= 4 && UpperCaseUtf8(path.substr(path.size() - 4)) == ".BGL";
}

// The editor window open over the main window, if any.
EditorWindow* OpenEditor(QWidget* mainWindow)
{
    for (EditorWindow* editor : mainWindow->findChildren<EditorWindow*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible()) return editor;
    return nullptr;
}

}  // namespace

MainWindow::MainWindow(NavaidKind navaidKind, const PlatformPaths& paths, Prompts& prompts,
                       QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      kind(ShellKindOf(navaidKind)),
      platform(paths),
      context(navaidKind, prompts)
{
    setObjectName("frmMain");
    setWindowTitle(FromUtf8(kind.caption));
    context.addRecentFile = [this](const std::string& path) { AddRecentFile(path); };

    // The window holds nothing but its menu, over the application-workspace colour.
    auto* workspace = new QWidget(this);
    workspace->setObjectName("workspace");
    QPalette palette = workspace->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    workspace->setPalette(palette);
    workspace->setAutoFillBackground(true);
    setCentralWidget(workspace);

    BuildMenu();
    SetFixedSizeTwips(this, kMainWidthTwips, kMainHeightTwips);

    pendingRetry = new QTimer(this);
    pendingRetry->setSingleShot(true);
    pendingRetry->setInterval(kPendingRetryMs);
    connect(pendingRetry, &QTimer::timeout, this, [this] { OpenPendingFile(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenu()
{
    QMenu* tools = menuBar()->addMenu(FromUtf8(kind.toolsMenuCaption));
    tools->setObjectName(FromUtf8(kind.toolsMenuName));
    tools->menuAction()->setObjectName(FromUtf8(kind.toolsMenuName));

    auto addItem = [tools](const char* name, const QString& caption) {
        QAction* action = tools->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    auto addSeparator = [tools](const char* name) {
        QAction* separator = tools->addSeparator();
        separator->setObjectName(name);
        return separator;
    };

    QAction* mnuExtractNAV = addItem("mnuExtractNAV", FromUtf8(kind.extractCaption));
    mnuExtractNAV->setShortcut(QKeySequence(FromUtf8(kind.extractShortcut)));
    connect(mnuExtractNAV, &QAction::triggered, this, [this] { RunExtractCommand(context, this); });

    QAction* mnuDBEdit = addItem("mnuDBEdit", FromUtf8(kind.editCaption));
    mnuDBEdit->setShortcut(QKeySequence(kEditShortcut));
    connect(mnuDBEdit, &QAction::triggered, this, [this] { EditCommand(); });

    QAction* mnuMakeBGL = addItem("mnuMakeBGL", kMakeBglCaption);
    mnuMakeBGL->setShortcut(QKeySequence(kMakeBglShortcut));
    connect(mnuMakeBGL, &QAction::triggered, this,
            [this] { RunMakeBglCommand(context, kind, this); });

    QAction* mnuShowMap = addItem("mnuShowMap", kShowMapCaption);
    mnuShowMap->setShortcut(QKeySequence(kShowMapShortcut));
    connect(mnuShowMap, &QAction::triggered, this, [this] { RunShowOnMapCommand(context, this); });

    QAction* mnuImportNav = addItem("mnuImportNav", kImportCaption);
    mnuImportNav->setShortcut(QKeySequence(kImportShortcut));
    connect(mnuImportNav, &QAction::triggered, this, [this] { OpenImportWindow(context, this); });

    addSeparator("mnuBar0");
    QAction* mnuOptions = addItem("mnuOptions", kOptionsCaption);
    connect(mnuOptions, &QAction::triggered, this, [this] { OptionsCommand(); });
    addSeparator("mnuBar1");

    for (std::size_t slot = 0; slot < kMaxRecentFiles; ++slot) {
        const QString name = QString("mnuRecentFile%1").arg(slot + 1);
        QAction* item = addItem(name.toUtf8().constData(), QString());
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, slot] { OpenRecentFile(slot); });
        mnuRecentFile[slot] = item;
    }
    mnuBar2 = addSeparator("mnuBar2");
    mnuBar2->setVisible(false);

    QAction* mnuExit = addItem("mnuExit", kExitCaption);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    QAction* mnuAbout = menuBar()->addAction("&About");
    mnuAbout->setObjectName("mnuAbout");
    connect(mnuAbout, &QAction::triggered, this, [this] { AboutCommand(); });
}

bool MainWindow::Load(const std::string& fileToHandOver)
{
    Prompts& prompts = context.prompts;
    // A program folder that cannot be named stays empty, never the root folder.
    context.programFolder = platform.programFolder.empty()
                                ? std::string()
                                : AddTrailingBackslash(platform.programFolder);

    const std::string socketPath = HandOverSocketPath(platform.runtimeFolder, kind.programName);
    if (!singleCopy.Acquire(platform.runtimeFolder, kind.programName)) {
        if (HandOverToRunningCopy(socketPath, AbsolutePathOf(fileToHandOver))) return false;
        prompts.Show({kProgramTitle, "This program is already running", MessageIcon::Exclamation,
                      Buttons::Ok, Answer::Ok});
        return false;
    }
    // The copy that goes on takes the files of later launches.
    auto* listener = new HandOverListener(this);
    listener->Listen(socketPath);
    connect(listener, &HandOverListener::fileHandedOver, this,
            [this](const std::string& path) { TakeHandedOverFile(path); });

    const std::string simulatorFolder = FindSimulatorFolder(platform.winePrefix);
    if (simulatorFolder.empty()) {
        if (Ask(prompts, "FS2000 has not been found on your system - Continue anyway ?",
                Buttons::YesNo, Answer::No) != Answer::Yes)
            return false;
    } else if (kind.usesMagVarFile) {
        const std::string candidate = FindIgnoringCase(simulatorFolder, "scenery/magdec.bgl");
        if (FileExists(candidate)) context.magVarFilePath = candidate;
    }

    // A program folder that the user cannot write keeps its settings in the user's
    // configuration folder, and the dialogs start in the home folder; until the user has
    // settings there, those beside the program are read.
    const SettingsPlace place = ChooseSettingsPlace(platform, kind.settingsFileName);
    settingsFile = place.settingsFile;
    LoadSettings(place.readFile, kind.settingsLayout, context.settings);
    if (context.settings.BGLLastPath.empty()) context.settings.BGLLastPath = place.defaultFolder;
    if (context.settings.DataBaseLastPath.empty())
        context.settings.DataBaseLastPath = place.defaultFolder;
    if (kind.usesMagVarFile && context.magVarFilePath.empty())
        context.settings.ComputeMagVar = false;
    UpdateRecentMenu();
    context.numberLocale.decimalSeparator = ReadDecimalSeparator();

    loaded = true;
    CentreWindow(this);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // While the editor or the extraction window keeps the main window disabled, its title
    // bar cannot close it: the work in that window would outlive the settings it saves.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    if (loaded && !settingsSaved) {
        // A settings file that cannot be written is passed over in silence.
        SaveSettings(settingsFile, kind.settingsLayout, context.settings);
        settingsSaved = true;
    }
    event->accept();
}

void MainWindow::AddRecentFile(const std::string& path)
{
    trwk::AddRecentFile(context.settings, path);
    UpdateRecentMenu();
}

void MainWindow::UpdateRecentMenu()
{
    const auto& files = context.settings.RecentFiles;
    for (std::size_t slot = 0; slot < kMaxRecentFiles; ++slot) {
        QAction* item = mnuRecentFile[slot];
        if (slot < files.size()) {
            item->setText(QString("&%1 - ").arg(slot + 1) +
                          MenuText(UpperCaseUtf8(FileNameOfPath(files[slot]))));
            item->setVisible(true);
        } else {
            item->setVisible(false);
        }
    }
    mnuBar2->setVisible(!files.empty());
}

bool MainWindow::ReadAndEdit(const std::string& fileName, const std::string& fullPath)
{
    // Looked at before the read: a change while it reads counts as a change since.
    const FileIdentity identity = IdentityOfFile(fullPath);
    if (!ReadAnyDatabaseFile(context, fullPath, fileName)) {
        FocusMainWindow(this);
        return false;
    }
    EditorWindow* editor = OpenEditorWindow(context, this, fileName, fullPath, identity);
    AddUpdateCommand(*editor, context, fileName, fullPath);
    return true;
}

void MainWindow::EditCommand()
{
    std::optional<FileChoice> choice;
    {
        const MainWindowLock lock(this);
        choice =
            context.prompts.OpenFileDialog({kind.editDialogTitle, context.settings.DataBaseLastPath,
                                            kind.filterLabel, kind.filterPattern, "", ""});
    }
    if (!choice) return;
    EditChosenFile(choice->fileName, choice->fullPath);
}

void MainWindow::EditChosenFile(const std::string& fileName, const std::string& fullPath)
{
    context.settings.DataBaseLastPath = FolderOfPath(fullPath, fileName);
    if (ReadAndEdit(fileName, fullPath)) AddRecentFile(fullPath);
}

void MainWindow::EditDatabaseFile(const std::string& path)
{
    const std::string fullPath = AbsolutePathOf(path);
    const std::string fileName = FileNameOfPath(fullPath);
    // The file dialog shows only the program's own kind; the reader refuses another.
    if (KindOfDatabasePath(fullPath) != context.kind) {
        context.settings.DataBaseLastPath = FolderOfPath(fullPath, fileName);
        ShowOutcome(context.prompts,
                    Outcome::Failure("Database Read Error",
                                     "Unable to read the " + UpperCaseUtf8(fileName) + " " +
                                         std::string(KindWord(context.kind)) + " database file"),
                    false);
        FocusMainWindow(this);
        return;
    }
    EditChosenFile(fileName, fullPath);
}

void MainWindow::OpenNamedFile(const std::string& path)
{
    if (!HasBglExtension(path)) {
        EditDatabaseFile(path);
        return;
    }
    const std::string fullPath = AbsolutePathOf(path);
    MapOptions options = MapOptionsOf(context);
    options.folder = FolderOfPath(fullPath, FileNameOfPath(fullPath));
    OpenMapOfFile(context.prompts, options, this, fullPath);
}

void MainWindow::TakeHandedOverFile(const std::string& path)
{
    BringToFront();
    if (path.empty()) return;
    pendingFile = path;
    OpenPendingFile();
}

void MainWindow::BringToFront()
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // The window at work over the main window comes first: a dialog, the editor.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isWindow() && child->isVisible()) front = child;
    if (!front) return;
    if (front->isMinimized()) front->showNormal();
    front->raise();
    front->activateWindow();
}

void MainWindow::OpenPendingFile()
{
    if (pendingFile.empty()) return;
    // A dialog or message box waits for its answer, or the start-up still runs: later.
    if (!loaded || QApplication::activeModalWidget()) {
        pendingRetry->start();
        return;
    }
    if (!isEnabled()) {
        // Another piece of work than the editor: the file waits for its end.
        EditorWindow* editor = OpenEditor(this);
        if (!editor) {
            pendingRetry->start();
            return;
        }
        // The editor's own closing, with its question about unsaved changes.
        if (!editor->close()) {
            pendingFile.clear();
            return;
        }
        if (!isEnabled()) {
            pendingRetry->start();
            return;
        }
    }
    OpenNamedFile(std::exchange(pendingFile, std::string()));
}

void MainWindow::OpenRecentFile(std::size_t slot)
{
    const auto& files = context.settings.RecentFiles;
    if (slot >= files.size() || !FileExists(files[slot])) return;
    // A copy: the list may change while the editor is open.
    const std::string path = files[slot];
    const std::string fileName = FileNameOfPath(path);
    context.settings.DataBaseLastPath = FolderOfPath(path, fileName);
    ReadAndEdit(fileName, path);
}

void MainWindow::OptionsCommand()
{
    // Modal over the whole program; the settings change when OK closes it. Shown with
    // show(): open() would make it modal over the main window alone.
    auto* dialog = new OptionsDialog(context, kind, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void MainWindow::AboutCommand()
{
    ShowInformation(context.prompts, AboutText(kind));
}

}  // namespace trwk
