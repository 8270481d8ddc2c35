// ProgramContext: the program-wide state of one running program, handed to every command
// and window (no global facade).
#pragma once

#include <functional>
#include <string>

#include "lib/core/kind_traits.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_table.h"
#include "lib/core/settings.h"
#include "lib/editor/number_locale.h"
#include "ui/support/prompts.h"

namespace trwk {

// An empty record table of the given kind.
inline AnyRecordTable EmptyTableOf(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) -> AnyRecordTable {
        return RecordTable<typename decltype(traits)::Record>{};
    });
}

struct ProgramContext {
    // The context of the program of a kind, its table empty.
    ProgramContext(NavaidKind programKind, Prompts& programPrompts)
        : kind(programKind), table(EmptyTableOf(programKind)), prompts(programPrompts)
    {
    }

    NavaidKind kind;
    Settings settings;
    std::string programFolder;   // with its trailing "/"
    std::string magVarFilePath;  // VOR program: empty when the file was not found
    NumberLocale numberLocale;
    // The record table of the program's kind, filled by one command or window at a time
    // and emptied when it ends.
    AnyRecordTable table;
    // Every message box, file dialog and hourglass of the program.
    Prompts& prompts;
    // Puts a database file at the top of the recent files and updates the menu.
    std::function<void(const std::string& path)> addRecentFile;

    template <typename Record>
    RecordTable<Record>& Table()
    {
        return std::get<RecordTable<Record>>(table);
    }

    // Empties the record table, whatever its kind.
    void ClearTable()
    {
        std::visit([](auto& t) { ClearRecordTable(t); }, table);
    }
};

}  // namespace trwk
