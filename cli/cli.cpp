// Shared helpers of the trwk commands.
#include "cli/cli.h"

#include <ostream>

#include "core/database_file.h"
#include "core/navaid_kind.h"

namespace trwk::cli {

void PrintUsage(std::ostream& err)
{
    bool first = true;
    for (const Command& command : Commands()) {
        err << (first ? "usage: " : "       ") << command.usage << '\n';
        first = false;
    }
}

void PrintUsage(std::ostream& err, std::string_view name)
{
    for (const Command& command : Commands())
        if (command.name == name)
            err << "usage: " << command.usage << '\n';
}

Outcome ReadAnyDatabase(const std::string& path, AnyRecordTable& table)
{
    const auto kind = KindOfDatabasePath(path);
    if (!kind)
        return Outcome{false, std::nullopt};
    const std::string name = FileNameOfPath(path);
    switch (*kind) {
    case NavaidKind::Ils: return ReadDatabaseFile(path, name, table.emplace<IlsRecordTable>());
    case NavaidKind::Vor: return ReadDatabaseFile(path, name, table.emplace<VorRecordTable>());
    case NavaidKind::Ndb: return ReadDatabaseFile(path, name, table.emplace<NdbRecordTable>());
    }
    return Outcome{false, std::nullopt};
}

}  // namespace trwk::cli
