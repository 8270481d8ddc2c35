// Reading a nav.dat file: its bytes (through zlib, which reads plain files as they are), its
// header, and its lines split into columns.
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "core/cp1252.h"
#include "navdat/navdat.h"
#include "navdat/rows.h"

namespace trwk {
namespace navdat {

void Skip(NavDatReport& report, std::size_t lineNumber, std::string reason)
{
    // Counted before the limit is looked at, so the total stays right when the list is full and
    // ReportText can tell how many are not listed. The row mapping reports through here too.
    ++report.skippedCount;
    if (report.skipped.size() < kMaxListedSkips)
        report.skipped.push_back({lineNumber, std::move(reason)});
}

namespace {

Outcome ReadFailure(const std::string& text)
{
    return Outcome::Failure("Read Error", text);
}

bool Stopped(const std::function<bool()>& stop)
{
    // An empty function counts as "go on"; calling it would throw.
    return stop && stop();
}

Outcome StoppedFailure(const std::string& fileName)
{
    return ReadFailure("The reading of " + UpperCaseUtf8(fileName) + " was stopped");
}

bool IsBlankChar(char c)
{
    // The carriage return is included so that lines ending in CR LF give no stray character in
    // their last column.
    return c == ' ' || c == '\t' || c == '\r';
}

// The columns of a line, split at runs of blanks and tabs.
class Columns {
public:
    // The words are views into the line, not copies, so the text must outlive this object. Runs of
    // blanks, also leading ones, give no empty columns: "  3  47.4" has two.
    explicit Columns(std::string_view line)
    {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlankChar(line[i])) ++i;
            const std::size_t start = i;
            while (i < line.size() && !IsBlankChar(line[i])) ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
    }
    std::size_t size() const { return words.size(); }
    // Not range-checked: callers compare size() first or know that the line is not blank.
    std::string_view operator[](std::size_t i) const { return words[i]; }
    // The columns from first on, joined by single blanks.
    std::string JoinFrom(std::size_t first) const
    {
        std::string text;
        for (std::size_t i = first; i < words.size(); ++i) {
            if (!text.empty()) text += ' ';
            text += words[i];
        }
        return text;
    }

private:
    std::vector<std::string_view> words;
};

// from_chars ignores the locale, so the decimal sign is a point everywhere. The whole column must
// be used up, which refuses "12ft"; "inf" and "nan" do parse and are refused by isfinite.
std::optional<double> NumberOf(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Refuses what is not entirely an integer, such as "3.0", and what does not fit an int.
std::optional<int> IntegerOf(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The rows each kind is made from; the other known rows are passed over without a word.
bool RowOfKind(NavaidKind kind, int code)
{
    switch (kind) {
        case NavaidKind::Ils:
            return code == kRowLocalizer || code == kRowLocalizerOnly || code == kRowGlideSlope ||
                   code == kRowPairedDme;
        case NavaidKind::Vor:
            return code == kRowVor || code == kRowPairedDme || code == kRowStandAloneDme;
        case NavaidKind::Ndb:
            return code == kRowNdb;
    }
    return false;
}

bool KnownRow(int code)
{
    // Codes 10 and 11 are not in use, so they are reported as unknown. The end marker is not
    // listed either; SplitText tests for it before asking here.
    return (code >= 2 && code <= 9) || (code >= 12 && code <= 16);
}

bool IlsPartRow(int code)
{
    return code >= kRowLocalizer && code <= 9;
}

// Splits one navaid line of a row the kind is made from into a Row; false (the line skipped
// with the reason) when it is cut short or a number does not parse.
bool SplitRow(const Columns& c, int version, std::size_t lineNumber, Row& row, NavDatReport& report)
{
    const bool newer = version >= 1100;
    const bool ilsPart = IlsPartRow(row.code);
    // CODE LAT LON ELEV FREQ RANGE EXTRA IDENT, then for 1100 on TERMINAL REGION (AIRPORT
    // REGION RUNWAY for the ILS parts), then the name. An 810 ILS part names its airport and
    // runway as the name's first two words.
    const std::size_t needed = 8 + (newer ? (ilsPart ? 3 : 2) : (ilsPart ? 2 : 0));
    // That makes 11 columns for an ILS part from 1100 on, 10 for other rows of those versions and
    // for an 810 ILS part, and 8 for other 810 rows. Each index used below is under that count.
    // The rest of the name may be missing and is then empty.
    if (c.size() < needed) {
        Skip(report, lineNumber,
             "line cut short: " + std::to_string(c.size()) + " of at least " +
                 std::to_string(needed) + " columns");
        return false;
    }
    // The names and the field pointers run in the same order as the columns; changing one list
    // means changing both. Column 0 is the row code, hence the i + 1 below.
    static constexpr const char* kNames[] = {"latitude",  "longitude", "elevation",
                                             "frequency", "range",     "extra value"};
    double* fields[] = {&row.latitude,  &row.longitude, &row.elevationFt,
                        &row.frequency, &row.range,     &row.extra};
    // Stops at the first bad number, so a line gives at most one reason. The row may be half
    // filled by then, and the caller drops it.
    for (std::size_t i = 0; i < 6; ++i) {
        const auto value = NumberOf(c[i + 1]);
        if (!value) {
            Skip(report, lineNumber,
                 std::string(kNames[i]) + " \"" + Cp1252ToUtf8(c[i + 1]) + "\" is not a number");
            return false;
        }
        *fields[i] = *value;
    }
    row.identifier = std::string(c[7]);
    // The region columns are passed over: for a newer ILS part, 8 is the airport, 9 the region, 10
    // the runway, and the name begins at 11.
    if (newer) {
        row.airport = std::string(c[8]);
        if (ilsPart) row.runway = std::string(c[10]);
        row.name = c.JoinFrom(ilsPart ? 11 : 10);
    } else if (ilsPart) {
        row.airport = std::string(c[8]);
        row.runway = std::string(c[9]);
        row.name = c.JoinFrom(10);
    } else {
        row.name = c.JoinFrom(8);
    }
    return true;
}

// The next line of text (without its line end) from pos on.
std::string_view NextLine(std::string_view text, std::size_t& pos)
{
    // A last line without a line feed is returned as well, and pos then moves to the end of the
    // text, which ends the callers' loops.
    const std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool BlankLine(std::string_view line)
{
    // True for an empty line too, since all_of over nothing holds.
    return std::all_of(line.begin(), line.end(), IsBlankChar);
}

// The header and the rows of the kind; a failure for a text that is not a nav.dat of a
// version read here.
Outcome SplitText(std::string_view text, const std::string& fileName, NavaidKind kind, Rows& out,
                  const std::function<bool()>& stop)
{
    const std::string name = UpperCaseUtf8(fileName);
    NavDatReport& report = out.report;
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    // Line 1: "I" or "A"; line 2: the version and the copyright text. Blank lines before
    // them are passed over.
    std::optional<std::string_view> origin, versionLine;
    // Blank lines are passed over but still counted, so reported line numbers match those of the
    // file.
    while (pos < text.size() && !versionLine) {
        const std::string_view line = NextLine(text, pos);
        ++lineNumber;
        if (BlankLine(line)) continue;
        if (!origin)
            origin = line;
        else
            versionLine = line;
    }
    // A missing line becomes an empty one with no columns, so a short or empty text ends in the
    // "no version line" failure.
    const Columns first(origin.value_or(""));
    const Columns second(versionLine.value_or(""));
    const bool originOk = first.size() >= 1 && (first[0] == "I" || first[0] == "A");
    // The digit test refuses signs, which from_chars would take for a minus, and six digits at
    // most cannot overflow an int.
    const auto version = second.size() >= 1 && second[0].size() <= 6 &&
                                 std::all_of(second[0].begin(), second[0].end(),
                                             [](char ch) { return ch >= '0' && ch <= '9'; })
                             ? IntegerOf(second[0])
                             : std::nullopt;
    if (!originOk || !version)
        return ReadFailure(name + " is not a nav.dat navaid list: it has no version line");
    if (*version != 810 && *version != 1100 && *version != 1150 && *version != 1200)
        return ReadFailure(name + " has version " + std::to_string(*version) +
                           " of the nav.dat format, which is not read (810, 1100, 1150 and "
                           "1200 are)");
    // Kept in the report because the mapping needs it too: it decides how a localizer's course is
    // read.
    report.version = *version;

    while (pos < text.size()) {
        // Asked before each line. Rows gathered so far stay in out, but the caller returns on the
        // failure without mapping them.
        if (Stopped(stop)) return StoppedFailure(fileName);
        const std::string_view line = NextLine(text, pos);
        ++lineNumber;
        if (BlankLine(line)) continue;
        const Columns columns(line);
        // Column 0 exists, because BlankLine and Columns agree on what a blank character is.
        const auto code = IntegerOf(columns[0]);
        // Tested before KnownRow, which would report the marker as unknown. Anything after it is
        // not read.
        if (code && *code == kRowEnd) break;
        if (!code || !KnownRow(*code)) {
            Skip(report, lineNumber,
                 code ? "unknown row code " + std::to_string(*code)
                      : "not a navaid line (no row code)");
            continue;
        }
        // Only the ILS reading mentions these rows, as they are approaches too; the other kinds
        // pass over them in silence just below.
        if (kind == NavaidKind::Ils && *code >= 14) {
            Skip(report, lineNumber,
                 "row code " + std::to_string(*code) +
                     " (satellite approach) has no FS2000 counterpart");
            continue;
        }
        if (!RowOfKind(kind, *code)) continue;
        Row row;
        row.lineNumber = lineNumber;
        row.code = *code;
        if (SplitRow(columns, *version, lineNumber, row, report))
            out.rows.push_back(std::move(row));
    }
    // Includes the header, blank lines and the end marker line if there is one.
    report.linesRead = lineNumber;
    return Outcome::Success();
}

}  // namespace
}  // namespace navdat

Outcome ReadNavDatBytes(const std::string& path, const std::string& fileName, std::string& text,
                        const std::function<bool()>& stop)
{
    text.clear();
    const std::string name = UpperCaseUtf8(fileName);
    const Outcome unreadable = Outcome::Failure("Read Error", "Unable to read " + name);
    struct stat info {};
    // Only regular files are opened: a directory has no text, and opening a pipe could wait
    // without end.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return unreadable;
    // The deleter closes the file on each way out, the early returns and a caught exception
    // included.
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose_r);
    if (!file) return unreadable;
    // zlib takes a buffer size only before its buffers exist, and gzdirect may already create
    // them, so this call comes first.
    gzbuffer(file.get(), 1 << 17);
    try {
        // For a plain file the size on disk is the size of the text; for a compressed one it would
        // say little, so the string grows as needed.
        if (gzdirect(file.get()) == 1) text.reserve(static_cast<std::size_t>(info.st_size));
        std::vector<char> chunk(std::size_t{1} << 16);
        for (;;) {
            if (navdat::Stopped(stop)) {
                text.clear();
                return navdat::StoppedFailure(fileName);
            }
            // Tested before each read, the one that finds the end included, so the last chunk is
            // covered too. The text can pass the limit by one 64 KB chunk at most before it is
            // refused.
            if (text.size() > kMaxNavDatBytes)
                return Outcome::Failure("Read Error",
                                        name + " is larger than a navaid list can be");
            const int n = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
            if (n > 0) text.append(chunk.data(), static_cast<std::size_t>(n));
            int code = Z_OK;
            // Asked even after bytes arrived: zlib hands out what it could unpack from a file that
            // is cut short and tells of the damage only through this code.
            gzerror(file.get(), &code);
            if (n < 0 || (code != Z_OK && code != Z_STREAM_END)) {
                text.clear();
                return Outcome::Failure("Read Error", code == Z_BUF_ERROR || code == Z_DATA_ERROR
                                                          ? "The compressed data of " + name +
                                                                " is damaged or cut short"
                                                          : "Unable to read " + name);
            }
            if (n == 0) break;
        }
    } catch (const std::bad_alloc&) {
        text.clear();
        return Outcome::Failure("Read Error", name + " is larger than there is memory for");
    }
    return Outcome::Success();
}

namespace {

template <typename Record>
Outcome ParseInto(std::string_view text, const std::string& fileName, const NavDatOptions& options,
                  NavDatImport<Record>& result)
{
    // Cleared first, so a failure leaves the import empty. Record::kKind picks the rows to split,
    // and the type of result picks the MapRows that turns them into records.
    result = {};
    navdat::Rows rows;
    Outcome outcome = navdat::SplitText(text, fileName, Record::kKind, rows, options.stop);
    if (!outcome.ok) return outcome;
    navdat::MapRows(rows, options, result);
    return outcome;
}

}  // namespace

template <typename Record>
Outcome ParseNavDat(std::string_view text, const std::string& fileName,
                    const NavDatOptions& options, NavDatImport<Record>& result)
{
    return ParseInto(text, fileName, options, result);
}

template <typename Record>
Outcome ReadNavDat(const std::string& path, const std::string& fileName,
                   const NavDatOptions& options, NavDatImport<Record>& result)
{
    result = {};
    std::string text;
    // The text lives until parsing ends, as the columns only point into it; the rows copy what
    // they keep.
    if (Outcome read = ReadNavDatBytes(path, fileName, text, options.stop); !read.ok) return read;
    return ParseInto(text, fileName, options, result);
}

// The template bodies stand in this source file, so another record kind needs its own lines here
// before other files can link to it.
template Outcome ParseNavDat(std::string_view, const std::string&, const NavDatOptions&,
                             NavDatImport<IlsRecord>&);
template Outcome ParseNavDat(std::string_view, const std::string&, const NavDatOptions&,
                             NavDatImport<VorRecord>&);
template Outcome ParseNavDat(std::string_view, const std::string&, const NavDatOptions&,
                             NavDatImport<NdbRecord>&);
template Outcome ReadNavDat(const std::string&, const std::string&, const NavDatOptions&,
                            NavDatImport<IlsRecord>&);
template Outcome ReadNavDat(const std::string&, const std::string&, const NavDatOptions&,
                            NavDatImport<VorRecord>&);
template Outcome ReadNavDat(const std::string&, const std::string&, const NavDatOptions&,
                            NavDatImport<NdbRecord>&);

std::string CountText(std::size_t n)
{
    // Appended digit by digit: inserting into the string trips a false -Wrestrict of g++ 12.
    const std::string digits = std::to_string(n);
    // A comma goes in where the digits still to come are a multiple of three: for 26800 that is at
    // i = 2 with 3 left, giving "26,800". The test i > 0 keeps 800 from becoming ",800".
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string ReportSummary(const NavDatReport& report, NavaidKind kind)
{
    return CountText(report.linesRead) + " lines read, " + CountText(report.navaidsTaken) + " " +
           std::string(KindWord(kind)) + " navaids taken, " + CountText(report.skippedCount) +
           (report.skippedCount == 1 ? " line skipped" : " lines skipped");
}

std::string ReportText(const NavDatReport& report, NavaidKind kind)
{
    std::string text = ReportSummary(report, kind) + "\n";
    for (const SkippedLine& skip : report.skipped)
        text += "line " + std::to_string(skip.lineNumber) + ": " + skip.reason + "\n";
    // With 10,012 skips and 10,000 of them listed, this adds "... and 12 more lines skipped".
    if (report.skippedCount > report.skipped.size())
        text += "... and " + std::to_string(report.skippedCount - report.skipped.size()) +
                " more lines skipped\n";
    return text;
}

void SetBackCourse(IlsRecord& record, bool backCourse)
{
    // The flag means "no back course", so wanting one clears it. The other bits stay, and the cast
    // is needed because bit operations on a uint8_t give an int.
    if (backCourse)
        record.flags = static_cast<std::uint8_t>(record.flags & ~kIlsNoBackCourse);
    else
        record.flags = static_cast<std::uint8_t>(record.flags | kIlsNoBackCourse);
}

}  // namespace trwk
