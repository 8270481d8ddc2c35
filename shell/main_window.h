// frmMain: the main window of the three programs, its start-up, menu commands and shutdown.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "shell/platform/machine.h"
#include "shell/platform/shell_kind.h"
#include "shell/support/program_context.h"

class QAction;
class QMenu;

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
    // the window writes nothing.
    bool Load();

    ProgramContext& Context() { return context; }
    const std::string& SettingsFilePath() const { return settingsFile; }

    // Puts a database file at the top of the recent files and updates the menu items.
    void AddRecentFile(const std::string& path);

    // A database file named on the command line: the edit command's steps once its dialog
    // has chosen the file (its folder becomes DataBaseLastPath, the editor opens on it, and
    // it goes to the top of the recent files). A file of another kind, or one that cannot be
    // read, gets the reader's message and leaves the main window as it was.
    void EditDatabaseFile(const std::string& path);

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

    const ShellKind& kind;
    PlatformPaths platform;
    ProgramContext context;
    SingleCopyLock singleCopy;
    std::string settingsFile;
    bool loaded = false;
    bool settingsSaved = false;

    std::array<QAction*, kMaxRecentFiles> mnuRecentFile{};
    QAction* mnuBar2 = nullptr;
};

}  // namespace trwk
