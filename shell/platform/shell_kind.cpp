/*
 * Holds one constant description per navaid kind, from which the shell takes its captions, dialog
 * texts, settings layout and option rows. ShellKindOf hands out references to these constants, and
 * AboutText builds its text from whichever one it is given.
 */
#include "shell/platform/shell_kind.h"

namespace trwk {

namespace {

constexpr const char* kDisableMessagesLabel = "Disable non critical messages and warnings";

// The values are matched to the fields of ShellKind by position, so a field added or moved there
// needs the same change in all three constants. Each option row carries a pointer to a Settings
// member, which ties its label to the setting it edits.
const ShellKind kIlsShell{
    NavaidKind::Ils,
    "trwkils",
    "trwkils.ini",
    "Tarnwick 2000 - Flight Simulator 2000 ILS Editor",
    "mnuILSTools",
    "ILS &Tools     ",
    "Extract &ILS Navaids...          ",
    "Ctrl+I",
    "&Edit ILS Database...",
    "ILS files (*.ils)",
    "*.ils",
    "Select the ILS database to edit",
    "Select the ILS database to convert",
    false,
    SettingsLayout{false},
    {{kDisableMessagesLabel, &Settings::DisableMessages},
     {"Only use \"standard\" FS2000 ILS range", &Settings::UseStandardRange},
     {"Display Lat/Lon using seconds", &Settings::UseSeconds}},
    2115,
    "Flight Simulator 2000 ILS Editor - Version 3.00",
};

// Unlike the other two, this kind uses the magnetic variation file and passes true to
// SettingsLayout. Its extra option row depends on that file, and the dialog is 405 twips taller
// (2520 against 2115).
const ShellKind kVorShell{
    NavaidKind::Vor,
    "trwkvor",
    "trwkvor.ini",
    "Tarnwick 2000 - Flight Simulator 2000 VOR Editor",
    "mnuVORTools",
    "VOR &Tools     ",
    "Extract &VOR Navaids...          ",
    "Ctrl+V",
    "&Edit VOR Database...",
    "VOR files (*.vor)",
    "*.vor",
    "Select the VOR database to edit",
    "Select the VOR database to convert",
    true,
    SettingsLayout{true},
    {{kDisableMessagesLabel, &Settings::DisableMessages},
     {"Always compute FS magnetic variation", &Settings::ComputeMagVar, true},
     {"Only use \"standard\" FS2000 VOR ranges", &Settings::UseStandardRange},
     {"Displat Lat/Lon using seconds", &Settings::UseSeconds}},
    2520,
    "Flight Simulator 2000 VOR Editor - Version 3.00",
};

const ShellKind kNdbShell{
    NavaidKind::Ndb,
    "trwkndb",
    "trwkndb.ini",
    "Tarnwick 2000 - Flight Simulator 2000 NDB Editor",
    "mnuNDBTools",
    "NDB &Tools     ",
    "Extract &NDB Navaids...          ",
    "Ctrl+N",
    "&Edit NDB Database...",
    "NDB files (*.ndb)",
    "*.ndb",
    "Select the NDB database to edit",
    "Select the NDB database to convert",
    false,
    SettingsLayout{false},
    {{kDisableMessagesLabel, &Settings::DisableMessages},
     {"Only use \"standard\" FS2000 NDB range", &Settings::UseStandardRange},
     {"Display Lat/Lon using seconds", &Settings::UseSeconds}},
    2115,
    "Flight Simulator 2000 NDB Editor - Version 3.00",
};

}  // namespace

// The reference stays valid until the program ends, so callers may keep it. The constants hold
// vectors filled during static initialization, so do not call this from another file's static
// initializer.
const ShellKind& ShellKindOf(NavaidKind kind)
{
    switch (kind) {
    case NavaidKind::Vor: return kVorShell;
    case NavaidKind::Ndb: return kNdbShell;
    // Ils leaves the switch for the final return, which also catches a value outside the
    // enumeration.
    case NavaidKind::Ils: break;
    }
    return kIlsShell;
}

std::string AboutText(const ShellKind& kind)
{
    // The first operand must be a std::string, since two character pointers cannot be added.
    return std::string(kind.versionLine) +
           "\n\nNavaid database editor and BGL compiler for FS2000 scenery\n"
           "Built for scenery designers";
}

}  // namespace trwk
