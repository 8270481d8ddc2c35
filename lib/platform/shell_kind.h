// What differs between the three programs in the shell: names, captions, dialog titles,
// the settings file's layout and the rows of the options dialog.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/core/navaid_kind.h"
#include "lib/core/settings.h"
#include "lib/platform/settings_file.h"

namespace trwk {

// One row of the options dialog: its label and the setting its check box edits.
struct OptionRow {
    const char* label;
    bool Settings::*setting;
    // The row is greyed when the magnetic variation file was not found.
    bool needsMagVarFile = false;
};

// The names and captions hold the kind word and extension of the kind's traits
// (core/kind_traits.h); the rest is the shell's own.
struct ShellKind {
    NavaidKind kind;
    std::string programName;         // "trwkils": the lock file's name
    std::string settingsFileName;    // "trwkils.ini"
    std::string caption;             // the main window's caption
    std::string toolsMenuName;       // "mnuILSTools"
    std::string toolsMenuCaption;    // "ILS &Tools     "
    std::string extractCaption;      // "Extract &ILS Navaids...          "
    std::string extractShortcut;     // "Ctrl+I"
    std::string editCaption;         // "&Edit ILS Database..."
    std::string filterLabel;         // "ILS files (*.ils)"
    std::string filterPattern;       // "*.ils"
    std::string editDialogTitle;     // "Select the ILS database to edit"
    std::string convertDialogTitle;  // "Select the ILS database to convert"
    // The VOR program reads the simulator's magnetic variation file at start-up.
    bool usesMagVarFile;
    SettingsLayout settingsLayout;
    std::vector<OptionRow> optionRows;
    int optionsHeightTwips;   // the options dialog is 6105 twips wide
    std::string versionLine;  // first line of the About box
};

const ShellKind& ShellKindOf(NavaidKind kind);

// The main window's command shortcuts beside the extract command's.
inline constexpr const char* kEditShortcut = "Ctrl+E";
inline constexpr const char* kMakeBglShortcut = "Ctrl+K";
inline constexpr const char* kShowMapShortcut = "Ctrl+M";
inline constexpr const char* kImportShortcut = "Ctrl+P";

// The captions of the Tools menu's commands beside the kind's own two ("Extract &ILS
// Navaids...", "&Edit ILS Database...").
inline constexpr const char* kMakeBglCaption = "Ma&ke BGL File...";
inline constexpr const char* kShowMapCaption = "Show on &Map...";
inline constexpr const char* kImportCaption = "Im&port Navaids...";
inline constexpr const char* kOptionsCaption = "&Options...";
inline constexpr const char* kExitCaption = "E&xit";

// The extract command's caption, "Extract &ILS Navaids...          ": its access key is the
// first letter of the kind word, then of "Navaids", that no other command of the Tools menu
// has for its own.
std::string ExtractCaptionOf(std::string_view word);

// The extract command's shortcut: Ctrl and the first letter of the kind word that none of
// the other commands' shortcuts takes ("Ctrl+I" for ILS); empty when every letter is taken.
std::string ExtractShortcutOf(std::string_view word);

// The text of the About box: the version line, an empty line and two credit lines.
std::string AboutText(const ShellKind& kind);

}  // namespace trwk
