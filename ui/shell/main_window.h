// frmMain: the main window of the three programs, its start-up, menu commands and shutdown.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "lib/platform/machine.h"
#include "lib/platform/shell_kind.h"
#include "ui/support/program_context.h"

class QAction;
class QMenu;
class QTimer;

namespace trwk {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The window of the program of the given kind, with its menu; nothing is read yet.
    MainWindow(NavaidKind kind, const PlatformPaths& platform, Prompts& prompts,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up checks: single running copy, the simulator's folder (and for the VOR
    // program its magnetic variation file), the settings file, the decimal separator, and
    // the window centred. False when the program must end at once (another copy runs, or
    // the user declined to go on without the simulator): then nothing was read, and closing
    // the window writes nothing. When another copy runs, it is handed fileToHandOver (the
    // file named on the command line, or none) and comes to the front; only when it does not
    // answer, "This program is already running" is shown. The copy that goes on listens
    // for the files of later launches (TakeHandedOverFile).
    bool Load(const std::string& fileToHandOver = std::string());

    ProgramContext& Context() { return context; }
    const std::string& SettingsFilePath() const { return settingsFile; }

    // Puts a database file at the top of the recent files and updates the menu items.
    void AddRecentFile(const std::string& path);

    // A database file named on the command line: the edit command's steps once its dialog
    // has chosen the file (its folder becomes DataBaseLastPath, the editor opens on it, and
    // it goes to the top of the recent files). A file of another kind, or one that cannot be
    // read, gets the reader's message and leaves the main window as it was.
    void EditDatabaseFile(const std::string& path);

    // A file named on the command line: a database file of the program's kind or another
    // goes to EditDatabaseFile, a BGL file (".bgl" in any letter case) opens on the map.
    void OpenNamedFile(const std::string& path);

    // A later launch's file (empty for none): the program comes to the front and opens it
    // as OpenNamedFile does. An open editor is closed first, asking about unsaved changes;
    // when the user keeps it open, the file is dropped. While another piece of work or a
    // dialog is open, the file waits until it ends.
    void TakeHandedOverFile(const std::string& path);

protected:
    // Writes the settings file (once the start-up has run); nothing asks for confirmation.
    // Refused while the window is disabled by an open editor or extraction window.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void UpdateRecentMenu();
    void EditCommand();
    void EditChosenFile(const std::string& fileName, const std::string& fullPath);
    void OpenRecentFile(std::size_t slot);
    void OptionsCommand();
    void AboutCommand();
    // Reads a database file into the record table and opens the editor on it.
    bool ReadAndEdit(const std::string& fileName, const std::string& fullPath);
    void BringToFront();
    // Opens the handed-over file once nothing else is at work; tries again later otherwise.
    void OpenPendingFile();

    const ShellKind& kind;
    PlatformPaths platform;
    ProgramContext context;
    SingleCopyLock singleCopy;
    std::string settingsFile;
    bool loaded = false;
    bool settingsSaved = false;
    std::string pendingFile;
    QTimer* pendingRetry = nullptr;

    std::array<QAction*, kMaxRecentFiles> mnuRecentFile{};
    QAction* mnuBar2 = nullptr;
};

}  // namespace trwk
