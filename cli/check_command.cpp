// trwk check: a database checked alone or against reference files.
#include "cli/check_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/options.h"
#include "lib/coverage/check.h"
#include "lib/coverage/navaid_files.h"

namespace trwk::cli {
namespace {

// The findings, the notes when asked for, and the line counting them.
void WriteResult(const CheckResult& result, const NavaidSet& checked,
                 const std::vector<NavaidSet>& sets, bool notes, std::ostream& out)
{
    for (const Finding& finding : result.findings)
        out << DescribeFinding(finding, checked, sets) << '\n';
    if (notes)
        for (const Finding& note : result.notes)
            out << DescribeFinding(note, checked, sets) << '\n';
    // The count is written even when it is zero, so a check without findings still prints one
    // line. The notes are counted only when they are listed.
    out << FindingCountText(result.findings.size());
    if (notes) out << ", " << NoteCountText(result.notes.size());
    out << '\n';
}

}  // namespace

// Settles the command line first, then reads every file, then checks. Nothing goes to out before
// all files are read, so a failed run leaves only messages on err.
int RunCheck(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::string database;
    std::vector<std::string> references;
    std::optional<std::string> magVarPath;
    bool notes = false;
    const OptionRule rules[] = {
        {"--with", 1,
         [&](auto values) {
             // Each --with adds a reference, while a second --magdec or --all makes its handler
             // return false.
             references.emplace_back(values[0]);
             return true;
         }},
        {"--magdec", 1,
         [&](auto values) {
             if (magVarPath) return false;
             magVarPath = std::string(values[0]);
             return true;
         }},
        {"--all", 0,
         [&](auto) {
             if (notes) return false;
             notes = true;
             return true;
         }},
    };
    if (!ParseOptions(args, rules, {.doubleDashEnds = false}, OneWord(database)) ||
        database.empty()) {
        PrintUsage(err, "check");
        return kExitUsage;
    }
    // Only the checked file is tested here; the references are first looked at when they are read.
    if (NavaidFileTypeOf(database) == NavaidFileType::Unknown) {
        err << "trwk check: " << database << " is not a database or BGL file\n";
        PrintUsage(err, "check");
        return kExitUsage;
    }

    const auto read = [&err](const std::string& path, NavaidSet& set) {
        const Outcome outcome = ReadNavaidFile(path, set);
        // A failure may come without a message, so the optional is tested before it is
        // dereferenced.
        if (!outcome.ok && outcome.message) err << outcome.message->text << '\n';
        return outcome.ok;
    };
    NavaidSet checked;
    if (!read(database, checked)) return kExitFailed;
    // Sized before the reading, so that set i belongs to reference i and is filled in place.
    std::vector<NavaidSet> sets(references.size());
    for (std::size_t i = 0; i < references.size(); ++i)
        if (!read(references[i], sets[i])) return kExitFailed;
    std::optional<MagVarFile> magVar;
    if (magVarPath) {
        magVar = MagVarFile::Read(*magVarPath);
        if (!magVar) {
            err << "trwk check: unable to read the magnetic variation file " << *magVarPath << '\n';
            return kExitFailed;
        }
    }

    // Without --magdec the check gets a null pointer. Otherwise it points into the local optional,
    // which outlives the call.
    const CheckResult result = CheckNavaids(checked, sets, magVar ? &*magVar : nullptr);
    WriteResult(result, checked, sets, notes, out);
    // Notes do not count: with --all, a database that has notes but no findings still exits with
    // kExitOk.
    return result.findings.empty() ? kExitOk : kExitFindings;
}

}  // namespace trwk::cli
