// Reading a nav.dat file: its text streamed in chunks (through zlib, which reads plain files
// as they are), split into lines as it comes, its header, and its lines split into columns.
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "lib/core/cp1252.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/core/regular_file.h"
#include "lib/navdat/area.h"
#include "lib/navdat/navdat.h"
#include "lib/navdat/rows.h"

namespace trwk {
namespace navdat {

bool SkipConcerns(int code, NavaidKind kind)
{
    return VisitKind(kind, [code](auto traits) {
        return NavDatKind<typename decltype(traits)::Record>::SkipConcerns(code);
    });
}

void Skip(Rows& rows, int code, SkippedLine line)
{
    if (rows.skips.size() < kMaxListedSkips) {
        rows.skips.push_back({code, std::move(line)});
        return;
    }
    for (const NavaidKind kind : kAllKinds)
        if (SkipConcerns(code, kind)) ++rows.unlistedSkips[static_cast<std::size_t>(kind)];
}

void Skip(NavDatReport& report, SkippedLine line)
{
    ++report.skippedCount;
    if (report.skipped.size() < kMaxListedSkips) report.skipped.push_back(std::move(line));
}

namespace {

Outcome ReadFailure(const std::string& text)
{
    return Outcome::Failure("Read Error", text);
}

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

SkippedLine LineSkip(std::size_t lineNumber, std::string reason)
{
    SkippedLine line;
    line.lineNumber = lineNumber;
    line.reason = std::move(reason);
    return line;
}

bool IsControlByte(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// A text of the file as the report shows it (UTF-8): valid UTF-8 as it is, other bytes as
// Windows-1252, control characters as "?".
std::string DisplayText(std::string_view raw)
{
    std::string clean(raw);
    for (char& c : clean)
        if (IsControlByte(static_cast<unsigned char>(c))) c = '?';
    return IsValidUtf8(clean) ? clean : Cp1252ToUtf8(clean);
}

// The columns of a line, split at runs of blanks and tabs.
class Columns {
public:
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

std::optional<double> NumberOf(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> IntegerOf(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The rows the kinds are made from: a VOR import needs the localizers too, to leave their
// DMEs to them.
bool RowOfKinds(const std::vector<NavaidKind>& kinds, int code)
{
    return std::any_of(kinds.begin(), kinds.end(), [code](NavaidKind kind) {
        return VisitKind(kind, [code](auto traits) {
            return NavDatKind<typename decltype(traits)::Record>::ReadsRow(code);
        });
    });
}

bool KnownRow(int code)
{
    return (code >= 2 && code <= 9) || (code >= 12 && code <= 16);
}

bool SatelliteRow(int code)
{
    return code >= 14 && code <= 16;
}

bool IlsPartRow(int code)
{
    return code >= kRowLocalizer && code <= 9;
}

// A text of the file in Windows-1252. Valid UTF-8 that is not plain ASCII is decoded, a
// character the code page lacks becoming "?" (or failing, without replace); other bytes are
// Windows-1252 (or Latin-1) already. Fails for a control character.
enum class TextProblem { None, Control, Unmappable };
TextProblem DecodeText(std::string& text, bool replace)
{
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return IsControlByte(static_cast<unsigned char>(c)); }))
        return TextProblem::Control;
    if (ascii) return TextProblem::None;
    if (!IsValidUtf8(text)) {
        // The five bytes Windows-1252 leaves undefined are C1 control characters.
        for (const char byte : text)
            if (const auto c = static_cast<unsigned char>(byte);
                c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
                return TextProblem::Control;
        return TextProblem::None;
    }
    std::string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view one(text.data() + i, length);
        i += length;
        // C1 control characters: U+0080 to U+009F, C2 80 to C2 9F.
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(one[1]) < 0xA0)
            return TextProblem::Control;
        if (const auto byte = Utf8ToCp1252(one)) {
            decoded += *byte;
        } else if (replace) {
            decoded += '?';
        } else {
            return TextProblem::Unmappable;
        }
    }
    text = std::move(decoded);
    return TextProblem::None;
}

// The navaid a line names, from its columns as they are: "IDENT FREQ" and, for an ILS part,
// "AIRPORT RUNWAY".
std::string NavaidOfColumns(const Columns& c, int code, int version)
{
    std::string text;
    if (c.size() > 7) text = DisplayText(c[7]);
    if (c.size() > 4) {
        const auto f = NumberOf(c[4]);
        char buffer[48];
        if (f && std::fabs(*f) < 1e9)
            std::snprintf(buffer, sizeof buffer, code == kRowNdb ? "%g" : "%.2f",
                          code == kRowNdb ? *f : *f / 100);
        text += (text.empty() ? "" : " ") +
                (f && std::fabs(*f) < 1e9 ? std::string(buffer) : DisplayText(c[4]));
    }
    if (IlsPartRow(code)) {
        // AIRPORT REGION RUNWAY from 1100 on, AIRPORT RUNWAY before.
        const std::size_t runway = version >= 1100 ? 10 : 9;
        if (c.size() > runway)
            text += " " + UpperCaseUtf8(DisplayText(c[8])) + " " + DisplayText(c[runway]);
    }
    return text;
}

// Skips a line with fewer columns than needed. A column left out shifts the others: the
// navaid is named by the texts after the numbers, placed by the first two when they are
// coordinates (an airport is not told).
void SkipCutShort(const Columns& c, std::size_t needed, const Row& row, Rows& out)
{
    SkippedLine line =
        LineSkip(row.lineNumber, "line cut short: " + std::to_string(c.size()) + " of at least " +
                                     std::to_string(needed) + " columns");
    std::size_t first = 1;
    while (first < c.size() && NumberOf(c[first])) ++first;
    line.navaid = DisplayText(c.JoinFrom(first));
    const auto lat = c.size() > 2 ? NumberOf(c[1]) : std::nullopt;
    const auto lon = c.size() > 2 ? NumberOf(c[2]) : std::nullopt;
    if (lat && lon) line.position = GeoPoint{*lat, *lon};
    Skip(out, row.code, std::move(line));
}

// The identifier, airport, runway and name columns of a line long enough, as they are.
void TakeTexts(const Columns& c, bool newer, bool ilsPart, Row& row)
{
    row.identifier = std::string(c[7]);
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
}

// Decodes the row's texts to Windows-1252 in place; the reason to skip the line when one
// holds what a record cannot.
std::optional<std::string> DecodeTexts(const Columns& c, Row& row)
{
    const std::pair<std::string*, const char*> texts[] = {{&row.identifier, "identifier"},
                                                          {&row.airport, "airport"},
                                                          {&row.runway, "runway"},
                                                          {&row.name, "name"}};
    for (const auto& [text, what] : texts) {
        const bool isIdentifier = text == &row.identifier;
        switch (DecodeText(*text, !isIdentifier)) {
            case TextProblem::None:
                break;
            case TextProblem::Control:
                return std::string("the ") + what + " holds a control character";
            case TextProblem::Unmappable:
                return "identifier \"" + DisplayText(c[7]) +
                       "\" has a character that Windows-1252 cannot hold";
        }
    }
    return std::nullopt;
}

// Splits one navaid line of a row the kinds are made from into a Row; false (the line
// skipped with the reason) when it is cut short, a number does not parse or a text holds
// what a record cannot.
bool SplitRow(const Columns& c, int version, Row& row, Rows& out)
{
    const bool newer = version >= 1100;
    const bool ilsPart = IlsPartRow(row.code);
    bool placed = false;  // the position read
    auto skip = [&](std::string reason) {
        SkippedLine line = LineSkip(row.lineNumber, std::move(reason));
        line.navaid = NavaidOfColumns(c, row.code, version);
        if (placed) line.position = GeoPoint{row.latitude, row.longitude};
        if (ilsPart && c.size() > 8) line.airport = UpperCase1252(c[8]);
        Skip(out, row.code, std::move(line));
        return false;
    };
    // CODE LAT LON ELEV FREQ RANGE EXTRA IDENT, then for 1100 on TERMINAL REGION (AIRPORT
    // REGION RUNWAY for the ILS parts), then the name. An 810 ILS part names its airport and
    // runway as the name's first two words.
    const std::size_t needed = 8 + (newer ? (ilsPart ? 3 : 2) : (ilsPart ? 2 : 0));
    if (c.size() < needed) {
        SkipCutShort(c, needed, row, out);
        return false;
    }
    static constexpr const char* kNames[] = {"latitude",  "longitude", "elevation",
                                             "frequency", "range",     "extra value"};
    double* fields[] = {&row.latitude,  &row.longitude, &row.elevationFt,
                        &row.frequency, &row.range,     &row.extra};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto value = NumberOf(c[i + 1]);
        if (!value)
            return skip(std::string(kNames[i]) + " \"" + DisplayText(c[i + 1]) +
                        "\" is not a number");
        *fields[i] = *value;
        placed = i >= 1;
    }
    TakeTexts(c, newer, ilsPart, row);
    if (std::optional<std::string> reason = DecodeTexts(c, row)) return skip(std::move(*reason));
    return true;
}

bool BlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), IsBlankChar);
}

// The text of a file or of memory in chunks, split into lines. A line longer than
// kMaxNavDatLineBytes is never held: it is passed on empty, marked too long.
class LineReader {
public:
    // Fills the buffer: the bytes given, 0 at the end, -1 on a failure.
    using Fill = std::function<long(char* buffer, std::size_t size)>;
    enum class Result { Line, End, Failed, Stopped, TooLarge };

    LineReader(Fill source, std::function<bool()> stopAsked)
        : fill(std::move(source)), stop(std::move(stopAsked)), chunk(std::size_t{1} << 16)
    {
    }

    Result Next(std::string_view& line, bool& tooLong)
    {
        carry.clear();
        tooLong = false;
        bool inLine = false;
        for (;;) {
            if (pos == length) {
                if (ended) {
                    if (!inLine) return Result::End;
                    line = carry;
                    return Finished(line, tooLong);
                }
                if (stop && stop()) {
                    stopped = true;
                    return Result::Stopped;
                }
                const long n = fill(chunk.data(), chunk.size());
                if (n < 0) return Result::Failed;
                total += static_cast<std::size_t>(n);
                if (total > kMaxNavDatBytes) return Result::TooLarge;
                pos = 0;
                length = static_cast<std::size_t>(n);
                ended = n == 0;
                continue;
            }
            const char* from = chunk.data() + pos;
            const void* found = std::memchr(from, '\n', length - pos);
            const std::size_t end =
                found ? static_cast<std::size_t>(static_cast<const char*>(found) - chunk.data())
                      : length;
            const std::string_view piece(from, end - pos);
            pos = found ? end + 1 : end;
            if (!tooLong && carry.size() + piece.size() > kMaxNavDatLineBytes + 1) {
                tooLong = true;
                carry.clear();
            }
            if (found && !inLine && !tooLong) {
                line = piece;  // the usual case: the whole line inside the chunk
            } else {
                if (!tooLong) carry.append(piece);
                line = carry;
            }
            inLine = true;
            if (found) return Finished(line, tooLong);
        }
    }

    // A line without its line end (LF or CR LF); too long past kMaxNavDatLineBytes.
    static Result Finished(std::string_view& line, bool& tooLong)
    {
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxNavDatLineBytes) tooLong = true;
        if (tooLong) line = {};
        return Result::Line;
    }

    // True once the reading was stopped.
    bool Stopped() const { return stopped; }

private:
    Fill fill;
    std::function<bool()> stop;
    bool stopped = false;
    std::vector<char> chunk;
    std::size_t pos = 0, length = 0, total = 0;
    bool ended = false;
    std::string carry;
};

// A failure of the line reader as its message.
Outcome ReaderFailure(LineReader::Result result, const std::string& name, int zlibCode)
{
    switch (result) {
        case LineReader::Result::Stopped:
            return ReadFailure("The reading of " + name + " was stopped");
        case LineReader::Result::TooLarge:
            return ReadFailure(name + " is larger than a navaid list can be");
        default:
            return ReadFailure(zlibCode == Z_BUF_ERROR || zlibCode == Z_DATA_ERROR
                                   ? "The compressed data of " + name + " is damaged or cut short"
                                   : "Unable to read " + name);
    }
}

// The version of the list from its first lines: an optional "I" or "A" line, then the
// version line (blank lines before either are passed over). Failure for a text that is not
// a nav.dat of a version read here.
constexpr std::size_t kMaxHeaderLines = 100;
Outcome ReadHeader(LineReader& reader, const std::string& name, int& version,
                   std::size_t& lineNumber, const std::function<int()>& zlibError)
{
    Outcome notNavDat = ReadFailure(name + " is not a nav.dat navaid list: it has no version line");
    bool originSeen = false;
    while (lineNumber < kMaxHeaderLines) {
        std::string_view line;
        bool tooLong = false;
        const LineReader::Result result = reader.Next(line, tooLong);
        if (result == LineReader::Result::End) return notNavDat;
        if (result != LineReader::Result::Line) return ReaderFailure(result, name, zlibError());
        ++lineNumber;
        if (tooLong) return notNavDat;
        if (BlankLine(line)) continue;
        const Columns columns(line);
        if (!originSeen && (columns[0] == "I" || columns[0] == "A")) {
            originSeen = true;
            continue;
        }
        const std::string_view first = columns[0];
        const auto number =
            first.size() <= 6 && std::all_of(first.begin(), first.end(),
                                             [](char ch) { return ch >= '0' && ch <= '9'; })
                ? IntegerOf(first)
                : std::nullopt;
        if (!number) return notNavDat;
        version = *number;  // also a version not read: the list is one all the same
        if (*number != 810 && *number != 1100 && *number != 1150 && *number != 1200)
            return ReadFailure(name + " has version " + std::to_string(*number) +
                               " of the nav.dat format, which is not read (810, 1100, 1150 and "
                               "1200 are)");
        return Outcome::Success();
    }
    return notNavDat;
}

// Reads the header and the rows of the kinds; a failure for a text that is not a nav.dat of
// a version read here, or that cannot be read to its end.
Outcome ReadRows(LineReader& reader, const std::function<int()>& zlibError,
                 const std::string& fileName, const std::vector<NavaidKind>& kinds, Rows& out)
{
    const std::string name = UpperCaseUtf8(fileName);
    NavDatReport& report = out.report;
    std::size_t lineNumber = 0;
    int version = 0;
    if (Outcome header = ReadHeader(reader, name, version, lineNumber, zlibError); !header.ok)
        return header;
    report.version = version;
    bool endLine = false;
    for (;;) {
        std::string_view line;
        bool tooLong = false;
        const LineReader::Result result = reader.Next(line, tooLong);
        if (result == LineReader::Result::End) break;
        if (result != LineReader::Result::Line) return ReaderFailure(result, name, zlibError());
        if (++lineNumber > kMaxNavDatLines)
            return ReadFailure(name + " has more lines than any navaid list (more than " +
                               CountText(kMaxNavDatLines) + ")");
        if (tooLong) {
            Skip(out, kRowNone,
                 LineSkip(lineNumber, "line longer than " + CountText(kMaxNavDatLineBytes) +
                                          " characters: no navaid row"));
            continue;
        }
        if (BlankLine(line)) continue;
        const Columns columns(line);
        const auto code = IntegerOf(columns[0]);
        if (code && *code == kRowEnd) {
            endLine = true;
            break;
        }
        if (!code || !KnownRow(*code)) {
            Skip(out, kRowNone,
                 LineSkip(lineNumber, code ? "unknown row code " + std::to_string(*code)
                                           : "not a navaid line (no row code)"));
            continue;
        }
        if (SatelliteRow(*code)) {
            ++report.satelliteRows;
            continue;
        }
        if (!RowOfKinds(kinds, *code)) continue;
        Row row;
        row.lineNumber = lineNumber;
        row.code = *code;
        if (!SplitRow(columns, version, row, out)) continue;
        if (out.rows.size() == kMaxNavDatRows)
            return ReadFailure(name + " holds more navaids than any navaid list (more than " +
                               CountText(kMaxNavDatRows) + " rows)");
        out.rows.push_back(std::move(row));
    }
    report.linesRead = lineNumber;
    if (!endLine) report.warning = name + " has no end line 99: the list may be cut short";
    return Outcome::Success();
}

// A reader of the file at path through zlib (plain files are read as they are).
using GzFile = std::unique_ptr<gzFile_s, int (*)(gzFile)>;
GzFile OpenFile(const std::string& path, std::string* reason = nullptr)
{
    // Opened first, then looked at: only a regular file is read, and a pipe or a device put
    // at the path is never waited for.
    ReadableFile input(path);
    if (!input.ok()) {
        if (reason) *reason = input.reason();
        return {nullptr, gzclose_r};
    }
    GzFile file(gzdopen(input.fd(), "rb"), gzclose_r);
    if (!file) return file;
    input.Release();  // closed by zlib from here on
    gzbuffer(file.get(), 1 << 17);
    return file;
}

LineReader::Fill FillFromFile(gzFile file)
{
    return [file](char* buffer, std::size_t size) -> long {
        const int n = gzread(file, buffer, static_cast<unsigned>(size));
        int code = Z_OK;
        gzerror(file, &code);
        if (n < 0 || (code != Z_OK && code != Z_STREAM_END)) return -1;
        return n;
    };
}

std::function<int()> ErrorOfFile(gzFile file)
{
    return [file] {
        int code = Z_OK;
        gzerror(file, &code);
        return code;
    };
}

// The rows of the kinds from the file at path (text empty) or from text; on success the
// DME rows are paired.
Outcome ReadFrom(const std::string* path, std::string_view text, const std::string& fileName,
                 const NavDatOptions& options, const std::vector<NavaidKind>& kinds, Rows& rows)
{
    Outcome outcome;
    bool stopped = false;
    try {
        if (path) {
            std::string reason;
            const GzFile file = OpenFile(*path, &reason);
            if (!file)
                return ReadFailure("Unable to read " + UpperCaseUtf8(fileName) +
                                   ReasonLine(reason));
            LineReader reader(FillFromFile(file.get()), options.stop);
            outcome = ReadRows(reader, ErrorOfFile(file.get()), fileName, kinds, rows);
            stopped = reader.Stopped();
        } else {
            std::size_t at = 0;
            LineReader reader(
                [&](char* buffer, std::size_t size) -> long {
                    const std::size_t n = std::min(size, text.size() - at);
                    if (n != 0) std::memcpy(buffer, text.data() + at, n);
                    at += n;
                    return static_cast<long>(n);
                },
                options.stop);
            outcome = ReadRows(
                reader, [] { return Z_OK; }, fileName, kinds, rows);
            stopped = reader.Stopped();
        }
        if (outcome.ok) PairRows(rows);
    } catch (const std::bad_alloc&) {
        outcome = ReadFailure(UpperCaseUtf8(fileName) + " is larger than there is memory for");
    }
    if (!outcome.ok) {
        rows = {};
        rows.report.stopped = stopped;
    }
    return outcome;
}

template <typename Record>
Outcome ReadInto(const std::string* path, std::string_view text, const std::string& fileName,
                 const NavDatOptions& options, NavDatImport<Record>& result)
{
    result = {};
    navdat::Rows rows;
    Outcome outcome = ReadFrom(path, text, fileName, options, {Record::kKind}, rows);
    if (!outcome.ok) {
        result.report.stopped = rows.report.stopped;
        return outcome;
    }
    navdat::MapRows(rows, options, result);
    return outcome;
}

}  // namespace
}  // namespace navdat

template <typename Record>
Outcome ParseNavDat(std::string_view text, const std::string& fileName,
                    const NavDatOptions& options, NavDatImport<Record>& result)
{
    return navdat::ReadInto(nullptr, text, fileName, options, result);
}

template <typename Record>
Outcome ReadNavDat(const std::string& path, const std::string& fileName,
                   const NavDatOptions& options, NavDatImport<Record>& result)
{
    return navdat::ReadInto(&path, {}, fileName, options, result);
}

Outcome ReadNavDatAllKinds(const std::string& path, const std::string& fileName,
                           const NavDatOptions& options, NavDatAllKinds& result)
{
    result = {};
    navdat::Rows rows;
    Outcome outcome = navdat::ReadFrom(&path, {}, fileName, options,
                                       {std::begin(kAllKinds), std::end(kAllKinds)}, rows);
    if (!outcome.ok) return outcome;
    std::apply([&](auto&... imports) { (navdat::MapRows(rows, options, imports), ...); }, result);
    return outcome;
}

bool IsNavDatFile(const std::string& path)
{
    const navdat::GzFile file = navdat::OpenFile(path);
    if (!file) return false;
    // Only the header is read: the first chunk or so.
    navdat::LineReader reader(navdat::FillFromFile(file.get()), {});
    int version = 0;
    std::size_t lineNumber = 0;
    try {
        navdat::ReadHeader(reader, "", version, lineNumber, navdat::ErrorOfFile(file.get()));
        return version != 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

#define TRWK_NAVDAT_READER(Record)                                                            \
    template Outcome ParseNavDat(std::string_view, const std::string&, const NavDatOptions&,  \
                                 NavDatImport<Record>&);                                      \
    template Outcome ReadNavDat(const std::string&, const std::string&, const NavDatOptions&, \
                                NavDatImport<Record>&);
TRWK_FOR_EVERY_KIND(TRWK_NAVDAT_READER)
#undef TRWK_NAVDAT_READER

std::string CountText(std::size_t n)
{
    // Appended digit by digit: inserting into the string trips a false -Wrestrict of g++ 12.
    const std::string digits = std::to_string(n);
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
        text += "line " + std::to_string(skip.lineNumber) + ": " +
                (skip.navaid.empty() ? "" : skip.navaid + ": ") + skip.reason + "\n";
    if (report.skippedCount > report.skipped.size())
        text += "... and " + std::to_string(report.skippedCount - report.skipped.size()) +
                " more lines skipped\n";
    if (report.satelliteRows > 0)
        text += CountText(report.satelliteRows) + (report.satelliteRows == 1 ? " line" : " lines") +
                " of satellite approaches (rows 14 to 16) passed over: FS2000 has none\n";
    return text;
}

void SetBackCourse(IlsRecord& record, bool backCourse)
{
    if (backCourse)
        record.flags = static_cast<std::uint8_t>(record.flags & ~kIlsNoBackCourse);
    else
        record.flags = static_cast<std::uint8_t>(record.flags | kIlsNoBackCourse);
}

}  // namespace trwk
