// The command table of the trwk tool and the helpers its commands share.
#include "cli/cli.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <vector>

#include "cli/bgl_commands.h"
#include "cli/check_command.h"
#include "cli/diff_command.h"
#include "lib/core/database_file.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/core/navaid_kind.h"

#ifndef TRWK_VERSION
// Used when the build defines no version. It has to be a string literal, as PrintVersion joins it
// to its neighbours by literal concatenation.
#define TRWK_VERSION "unknown"
#endif

namespace trwk::cli {
namespace {

// Declared ahead of the table because the two need each other: kCommands holds its address, and
// its body looks commands up in kCommands.
int RunHelp(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// Every command of the tool, in the order trwk --help lists them.
constexpr std::array kCommands = {
    Command{"list", "trwk list FILE [--seconds]\ntrwk list BGL --kind ils|vor|ndb [--seconds]",
            RunList,
            "Lists the records of a database file, or the navaids of one kind in a BGL file.\n"
            "One tab-separated line per record: number, identifier, name, frequency, latitude,\n"
            "longitude and elevation. The kind of a database file comes from its extension\n"
            "(.ils, .vor, .ndb, any letter case).\n"
            "  --kind KIND  read FILE as a navaid BGL file and list its navaids of that kind\n"
            "  --seconds    write latitudes and longitudes with seconds"},
    Command{"compile", "trwk compile DATABASE [-o OUT.bgl]", RunCompile,
            "Compiles a database file into a navaid BGL file.\n"
            "The default output stands beside the database, the last four characters of its\n"
            "name replaced by \".bgl\"; an existing file of that name is not replaced.\n"
            "  -o OUT.bgl  the file to write; an existing file is replaced"},
    Command{"extract", "trwk extract ils|vor|ndb BGL [-o OUT] [--standard-range] [--magdec FILE]",
            RunExtract,
            "Extracts the navaids of one kind from a navaid BGL file into a new database file.\n"
            "The default output stands beside the BGL file, the last four characters of its\n"
            "name replaced by the kind's extension; an existing file of that name is not\n"
            "replaced. Exits with 1 to 4 when the reader refuses the file.\n"
            "  -o OUT            the database file to write; an existing file is replaced\n"
            "  --standard-range  give every navaid its kind's standard range\n"
            "  --magdec FILE     VOR only: take the magnetic variation from the simulator's\n"
            "                    magnetic variation file (magdec.bgl)"},
    Command{"magvar", "trwk magvar MAGDEC LAT LON", RunMagvar,
            "Prints the magnetic variation at a position as the VOR editor shows it (E01.4).\n"
            "MAGDEC is the simulator's magnetic variation file. LAT and LON are degrees\n"
            "(47.5, -122.25) or the editor's texts (N47 30.0, W122 15 00)."},
    Command{
        "import",
        "trwk import ils|vor|ndb [NAV.DAT[.gz]] (--box S W N E | --near LAT LON NM | "
        "--airport ICAO) [-o DB] [--replace] [--back-course] [--magdec FILE] [--dry-run]\n"
        "trwk import ils|vor|ndb [NAV.DAT[.gz]] (--box S W N E | --near LAT LON NM | "
        "--airport ICAO) -o DB --update [--since OLD.DAT] [--remove-withdrawn] [--dry-run]",
        RunImport,
        "Imports the navaids of one kind of a nav.dat list in an area into a database.\n"
        "NAV.DAT is a navaid list of version 810, 1100, 1150 or 1200, plain or gzip-compressed;\n"
        "without it, the first list found: FlightGear's ($FG_ROOT, then Debian's\n"
        "flightgear-data-base), then X-Plane 11's and 12's earth_nav.dat in the home folder.\n"
        "The area is a box of south, west, north and east bounds in degrees (--box), a circle\n"
        "of NM about a point (--near) or, for ILS, the localizers of one airport (--airport).\n"
        "The report gives the counts, then each skipped line with its number and the reason.\n"
        "DB is written, or merged into when it exists: a navaid with the identifier and\n"
        "frequency of a record within 1 NM of it is kept as it is, or replaced (--replace).\n"
        "--back-course marks every localizer as having a back course; --magdec FILE looks up\n"
        "the variation of VOR stations whose list gives none; --dry-run lists what would be\n"
        "imported, in trwk list's columns, and writes nothing. A database never takes more\n"
        "than 32767 records: when the area holds more than it can take, nothing is written.\n"
        "--update brings DB up to date with the list in the area: the changed records take\n"
        "the list's frequency, position, elevation, course, glide slope, DME, variation and\n"
        "type (their name, range, back course, beam width and voice stay as they are), new\n"
        "navaids are added, and the differences are listed as trwk diff lists them. A record\n"
        "the list does not hold is \"not in the list\" and never touched, unless it is one of\n"
        "the navaids of OLD.DAT (--since, the list DB was imported from): it is withdrawn,\n"
        "and kept unless --remove-withdrawn. With --dry-run nothing is written. An area\n"
        "without navaids of the list writes nothing and exits with 1."},
    Command{"diff",
            "trwk diff A B [--kind ils|vor|ndb] [--box S W N E | --near LAT LON NM | --airport "
            "ICAO] [--fields list|all]",
            RunDiff,
            "Compares the navaids of one kind of two files: databases, BGL files, nav.dat lists.\n"
            "The kind comes from a database's extension, else from --kind; the area options are\n"
            "trwk import's, without them the whole files are compared. A navaid of B is the one\n"
            "of A with its identifier and frequency within 1 NM (for ILS a course within 10\n"
            "degrees), else, for a retuned or moved station, the one of its identifier within 3\n"
            "NM. One line per difference: removed (in A only), added (in B only), then changed\n"
            "with each field's old and new value and the distance moved, each by identifier;\n"
            "then the counts. --fields list compares only what a nav.dat list carries (frequency,\n"
            "position, elevation, course, glide slope, DME, variation, type), the default when a\n"
            "list is compared; --fields all adds name, range, back course, beam width and voice,\n"
            "the default for two databases or BGL files. Exit 0 when the two agree, 3 when they\n"
            "differ, 1 when a file cannot be read or neither holds navaids of the kind in the\n"
            "area, 2 on bad usage (among it files of two kinds)."},
    Command{
        "check", "trwk check DB [--with FILE]... [--magdec FILE] [--all]", RunCheck,
        "Checks a database for navaids the simulator may confuse or place wrongly.\n"
        "Findings: two navaids on one frequency whose coverage overlaps (with the distance\n"
        "and the depth of the overlap in NM), duplicates (the same identifier and frequency\n"
        "within 1 NM), an ILS whose glide slope or DME lies more than 5 NM from its\n"
        "localizer or whose course points away from its glide slope, a navaid at 0 N 0 E,\n"
        "and with --magdec a VOR whose magnetic variation differs from the simulator's by\n"
        "more than 2 degrees. Each --with FILE is a reference (a database, a BGL or a nav.dat\n"
        "file) to check against. Three or more navaids of one frequency at one point (within\n"
        "0.01 NM) are one finding, and so are the duplicates or the conflicts of a navaid (ten\n"
        "named, the rest counted). The two localizers of a runway's ends (one frequency,\n"
        "opposite courses, on one line within 5 NM) and a DME alone at an ILS's DME (within\n"
        "0.1 NM) are neither; --all lists them as notes. One line per finding, the deepest\n"
        "overlaps first, then their count; exit 0 with none, 3 with some, 1 when a file\n"
        "cannot be read."},
    Command{"help", "trwk help [COMMAND]", RunHelp,
            "Shows a command's usage and options, or every command's.\n"
            "Without COMMAND, the usage of every command and a line on each, as trwk --help\n"
            "shows them. \"trwk COMMAND --help\" shows the same as \"trwk help COMMAND\"."},
};

}  // namespace

std::span<const Command> Commands()
{
    // The array has static storage, so the span and the pointers FindCommand returns stay valid
    // throughout the run.
    return kCommands;
}

// The name has to match exactly, letter case included; nullptr means there is no such command.
const Command* FindCommand(std::string_view name)
{
    for (const Command& command : Commands())
        if (command.name == name) return &command;
    return nullptr;
}

namespace {

// What fits on a line of a terminal of 80 columns.
constexpr std::size_t kWidth = 80;

// Writes words (separated by blanks) as lines of at most kWidth columns: the first after
// first, the others after hanging blanks. A word longer than a line stands alone.
void WriteWrapped(std::ostream& out, std::string_view first, std::string_view words,
                  std::size_t hanging)
{
    std::string line(first);
    // False while the line holds only its prefix. Then no blank is put before the word and no
    // break is made, so a word longer than a line follows its prefix instead of leaving a line
    // with the prefix alone.
    bool lineHasWord = false;
    while (!words.empty()) {
        const auto start = words.find_first_not_of(' ');
        // Only blanks are left. Without this exit, remove_prefix would be called with npos, far
        // beyond the end of the view.
        if (start == std::string_view::npos) break;
        words.remove_prefix(start);
        const std::string_view word = words.substr(0, words.find(' '));
        words.remove_prefix(word.size());
        // The 1 is the blank before the word: behind a line of 75 columns a word of 4 still fits
        // (80), one of 5 starts a new line. Bytes are counted as columns, which holds for ASCII
        // texts.
        if (lineHasWord && line.size() + 1 + word.size() > kWidth) {
            out << line << '\n';
            line.assign(hanging, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) line += ' ';
        line += word;
        lineHasWord = true;
    }
    // Writes the last line, which no break has written yet. Without any words this is the prefix
    // alone.
    out << line << '\n';
}

// Writes each form of a usage text after "usage: " (the first) or its blanks, a form too
// long for a line continuing under the command's first argument.
void WriteUsageLines(std::ostream& out, std::string_view text, bool& first)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view form = text.substr(0, end);
        const std::string_view prefix = first ? "usage: " : "       ";
        // "trwk import ": the tool's and the command's names.
        const auto second = form.find(' ', form.find(' ') + 1);
        // For "trwk import ils" the second blank is at 11, so names is 12 and continued lines are
        // indented by 7 + 12 = 19 columns, under "ils". "trwk --help" has no second blank: names
        // is 0, and the whole form is wrapped as words.
        const std::size_t names = second == std::string_view::npos ? 0 : second + 1;
        WriteWrapped(out, std::string(prefix) + std::string(form.substr(0, names)),
                     form.substr(names), prefix.size() + names);
        // The flag belongs to the caller, so several calls in a row share one "usage: " and later
        // commands line up under it.
        first = false;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

// Writes a help text in lines of at most kWidth columns. Its lines that begin with a
// character are prose, run together into paragraphs (the first line, the summary, is one of
// its own); a line that begins with two blanks and an option starts an entry of the option
// table, continued by the lines behind it that begin with more blanks, and wraps under its
// description.
void WriteHelpText(std::ostream& out, std::string_view text)
{
    // The lines are views into text and copy nothing; a line break at the very end adds no empty
    // line.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    // The header has no increment: each round takes line i and the lines that continue it, and
    // next is the first line it has not used.
    for (std::size_t i = 0; i < lines.size();) {
        const std::string_view line = lines[i];
        std::string words(line);
        std::size_t next = i + 1;
        if (line.starts_with("  ")) {
            // Four blanks mark a continuation. The next option has only two, so it ends the entry.
            for (; next < lines.size() && lines[next].starts_with("    "); ++next)
                words += " " + std::string(lines[next]);
            // The description starts behind the first run of two blanks after the option.
            const auto gap = line.find("  ", 2);
            // The search starts at 2 to pass the indentation, and the single blank in "--kind
            // KIND" does not match. In "  --seconds    write" the gap is found at 11 and the
            // description at 15, where the wrapped lines then begin. An entry without a gap is
            // indented by 2.
            const auto description =
                gap == std::string_view::npos ? 2 : line.find_first_not_of(' ', gap);
            // words begins with a copy of line, so the same offset fits both. The indentation of
            // the joined lines disappears in WriteWrapped, which splits at runs of blanks.
            WriteWrapped(out, line.substr(0, description),
                         std::string_view(words).substr(description), description);
        } else {
            if (i > 0)
                for (; next < lines.size() && !lines[next].starts_with(' '); ++next)
                    words += " " + std::string(lines[next]);
            WriteWrapped(out, "", words, 0);
        }
        i = next;
    }
}

}  // namespace

void PrintUsage(std::ostream& err)
{
    bool first = true;
    for (const Command& command : Commands()) WriteUsageLines(err, command.usage, first);
    // These two forms belong to no entry of the command table, so they are added by hand, with the
    // same flag to keep them aligned.
    WriteUsageLines(err, "trwk --help\ntrwk --version", first);
}

void PrintUsage(std::ostream& err, std::string_view name)
{
    // An unknown name writes nothing.
    if (const Command* command = FindCommand(name)) {
        bool first = true;
        WriteUsageLines(err, command->usage, first);
    }
}

void PrintHelp(std::ostream& out)
{
    PrintUsage(out);
    out << "\nCommands:\n";
    for (const Command& command : Commands()) {
        const std::string_view summary = command.help.substr(0, command.help.find('\n'));
        // Names shorter than 8 letters are filled up to 9 columns: "list" gets 5 blanks and
        // "compile" 2, so both summaries start at column 11, counted from 0. A longer name keeps
        // one blank and pushes its summary to the right.
        const std::size_t pad = command.name.size() < 8 ? 9 - command.name.size() : 1;
        WriteWrapped(out, "  " + std::string(command.name) + std::string(pad, ' '), summary,
                     2 + command.name.size() + pad);
    }
    out << "\nRun \"trwk help COMMAND\" for a command's options; \"man trwk\" tells more.\n";
}

void PrintCommandHelp(std::ostream& out, const Command& command)
{
    // Looks the command up again by its name, so the usage appears only for a command of the
    // table.
    PrintUsage(out, command.name);
    if (command.help.empty()) return;
    out << '\n';
    WriteHelpText(out, command.help);
}

// Looks through a command's arguments for a request for help or an unknown option. The result is
// {true, empty} for help, {false, the word} for an unknown option, and nullopt otherwise. The
// known options are read out of the usage text, so that text is more than documentation: an option
// left out of it is reported as unknown, and a wrong number of value words makes the scan skip the
// wrong arguments.
std::optional<CommandLineProblem> ScanOptions(const Command& command,
                                              std::span<const std::string_view> args)
{
    // The options of the usage, each with the number of values behind it: in "[-o OUT]" one,
    // in "--box S W N E |" four, in "[--seconds]" none.
    std::vector<std::pair<std::string_view, std::size_t>> known;
    std::vector<std::string_view> tokens;
    for (std::string_view usage = command.usage; !usage.empty();) {
        const auto end = usage.find_first_of(" \n");
        // An end of 0 is an empty token between two separators. The last token has no separator
        // behind it; npos then takes all that is left.
        if (end != 0) tokens.push_back(usage.substr(0, end));
        usage = end == std::string_view::npos ? std::string_view() : usage.substr(end + 1);
    }
    // A token beginning with one of these characters starts a new option, group or alternative, so
    // it ends the values of the option before it.
    auto opens = [](std::string_view token) { return token.find_first_of("[(|-") == 0; };
    auto closes = [](std::string_view token) {
        return token.find_first_of("])") != std::string_view::npos;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string_view option = tokens[i];
        // For a token of nothing but opening brackets the search gives npos; the minimum keeps
        // remove_prefix within the token.
        option.remove_prefix(std::min(option.find_first_not_of("[("), option.size()));
        option = option.substr(0, option.find_first_of("])"));
        // Passes over value words, "|" and a lone "-"; only a dash with something behind it is an
        // option.
        if (!option.starts_with("-") || option.size() < 2) continue;
        std::size_t values = 0;
        // An option that closes its own bracket has no values. Otherwise the words behind it count
        // up to and including the one that closes the bracket: "FILE]..." ends the count at one
        // for "[--with FILE]...". In "-o DB --update" the next option ends it, and "ils|vor|ndb"
        // is one value because it does not begin with "|".
        if (!closes(tokens[i]))
            for (std::size_t j = i + 1; j < tokens.size() && !opens(tokens[j]); ++j) {
                ++values;
                if (closes(tokens[j])) break;
            }
        // An option that occurs in several forms of the usage is entered more than once. The
        // search below takes the first entry, so all its forms need the same number of values.
        known.emplace_back(option, values);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Words behind "--" are not looked at, so even a "--help" there is no request for help.
        if (arg == "--") break;
        // The first hit decides: an unknown option before "--help" is reported instead of the
        // help. A "--help" in the place of a value, as in "--magdec --help", is skipped with the
        // option and never gets here.
        if (arg == "--help" || arg == "-h") return CommandLineProblem{true, {}};
        const auto found = std::find_if(known.begin(), known.end(),
                                        [arg](const auto& entry) { return entry.first == arg; });
        if (found != known.end()) {
            // Steps over the values, and the loop's own increment over the option, so a value may
            // begin with "-". When values are missing, i runs past the end and the loop stops
            // without a problem being reported.
            i += found->second;
            continue;
        }
        // A word that begins with "-" is an option, unless it is a negative number (a
        // coordinate, say).
        const bool number =
            arg.size() > 1 && (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.');
        // "-122.25" and "-.5" pass as numbers and a lone "-" passes as a word, while "-x" is
        // reported.
        if (arg.size() > 1 && arg.front() == '-' && !number)
            return CommandLineProblem{false, std::string(arg)};
    }
    return std::nullopt;
}

void PrintVersion(std::ostream& out)
{
    out << "trwk " TRWK_VERSION "\n";
}

// Looks at an output path before anything is written, and returns false after one message when it
// is refused. named tells that the user gave the path: only then may an existing file be replaced.
bool CheckOutputPath(std::string_view command, const std::string& input, const std::string& output,
                     bool named, std::ostream& err)
{
    // With an error_code the file system calls below report a failure as false instead of
    // throwing. An output that does not exist yet therefore passes the folder and the same-file
    // test.
    std::error_code ec;
    // The slash catches a folder that does not exist, which is_directory would not.
    if (output.ends_with('/') || std::filesystem::is_directory(output, ec)) {
        err << "trwk " << command << ": " << output << " is a folder; name the file to write\n";
        return false;
    }
    // Compares the files themselves and not the spelling of the paths, so a link to the input or a
    // path like "./a.bgl" is caught too. This holds for a named output as well, since writing it
    // would overwrite the input.
    if (std::filesystem::equivalent(input, output, ec)) {
        err << "trwk " << command << ": " << output
            << " is the input file itself; name another file to write\n";
        return false;
    }
    // symlink_status does not follow links, so a link whose target is gone counts as existing and
    // is not written through.
    if (!named && std::filesystem::exists(std::filesystem::symlink_status(output, ec))) {
        err << "trwk " << command << ": " << output << " exists; name it with -o to replace it\n";
        return false;
    }
    return true;
}

namespace {

int RunHelp(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        PrintHelp(out);
        return kExitOk;
    }
    // More than one word gives nullptr just like an unknown name, but only the single unknown word
    // gets a message of its own before the usage.
    const Command* command = args.size() == 1 ? FindCommand(args[0]) : nullptr;
    if (!command) {
        if (args.size() == 1) err << "trwk help: unknown command \"" << args[0] << "\"\n";
        PrintUsage(err);
        return kExitUsage;
    }
    PrintCommandHelp(out, *command);
    return kExitOk;
}

}  // namespace

Outcome ReadAnyDatabase(const std::string& path, AnyRecordTable& table)
{
    const auto kind = KindOfDatabasePath(path);
    // An extension that names no kind fails without a message, so the caller has to supply the
    // text. The table is left as it was.
    if (!kind) return Outcome{false, std::nullopt};
    const std::string name = FileNameOfPath(path);
    // The lambda is generic, so its body is compiled for each kind; traits serves only to name the
    // record type.
    return VisitKind(*kind, [&](auto traits) {
        using Record = typename decltype(traits)::Record;
        // emplace switches the variant to this kind and returns the new empty table for the reader
        // to fill. The former contents are therefore lost even when the read fails.
        return ReadDatabaseFile(path, name, table.emplace<RecordTable<Record>>());
    });
}

}  // namespace trwk::cli
