// What differs between the three programs in the shell: names, captions, dialog titles,
// the settings file's layout and the rows of the options dialog.
#pragma once

#include <string>
#include <vector>

#include "core/navaid_kind.h"
#include "core/settings.h"
#include "shell/platform/settings_file.h"

namespace trwk {

// One row of the options dialog: its label and the setting its check box edits.
struct OptionRow {
    const char* label;
    bool Settings::*setting;
    // The row is greyed when the magnetic variation file was not found.
    bool needsMagVarFile = false;
};

struct ShellKind {
    NavaidKind kind;
    const char* programName;       // "trwkils": the lock file's name
    const char* settingsFileName;  // "trwkils.ini"
    const char* caption;           // the main window's caption
    const char* toolsMenuName;     // "mnuILSTools"
    const char* toolsMenuCaption;  // "ILS &Tools     "
    const char* extractCaption;    // "Extract &ILS Navaids...          "
    const char* extractShortcut;   // "Ctrl+I"
    const char* editCaption;       // "&Edit ILS Database..."
    const char* filterLabel;       // "ILS files (*.ils)"
    const char* filterPattern;     // "*.ils"
    const char* editDialogTitle;     // "Select the ILS database to edit"
    const char* convertDialogTitle;  // "Select the ILS database to convert"
    // The VOR program reads the simulator's magnetic variation file at start-up.
    bool usesMagVarFile;
    SettingsLayout settingsLayout;
    std::vector<OptionRow> optionRows;
    int optionsHeightTwips;  // the options dialog is 6105 twips wide
    const char* versionLine;  // first line of the About box
};

const ShellKind& ShellKindOf(NavaidKind kind);

// The text of the About box: the version line, an empty line and two credit lines.
std::string AboutText(const ShellKind& kind);

}  // namespace trwk
