// Extracted navaids to database records; the extraction messages and the kind names.
#include <array>
#include <string_view>

#include "lib/bgl/extraction.h"
#include "lib/bgl/magvar.h"
#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/kind_traits.h"
#include "lib/core/regular_file.h"

namespace trwk {
namespace {

// The stored identifier, or "N/A" padded with blanks when it is all blanks.
FixedText<5> DatabaseIdentifier(const FixedText<5>& stored)
{
    return IsBlank(View(stored)) ? MakeFixedText<5>("N/A") : stored;
}

// The DME fields of a database record from the DME record found behind the navaid.
template <typename Record>
void TakeDme(const DmeBglRecord& dme, Record& record)
{
    // Without a DME, the record keeps the DME values it was created with.
    if (!dme.Present()) return;
    record.dmeSeparate = 1;
    record.dmeLat = dme.dmeLat;
    record.dmeLon = dme.dmeLon;
    record.dmeElev = dme.dmeElev;
}

}  // namespace

// Replaces the content of the table with one record for each entry, in the same order, so an index
// means the same navaid in both. A blank identifier becomes N/A, and with useStandardRange every
// range becomes 16.
void ConvertExtractedNavaids(const ExtractionTable<ExtractedIls>& entries, bool useStandardRange,
                             IlsRecordTable& table)
{
    table.records.clear();
    table.records.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IlsBglRecord& b = entries[i].navaid;
        IlsRecord& r = table.records.emplace_back();
        r.identifier = DatabaseIdentifier(b.identifier);
        r.name = b.name;
        r.channel = entries[i].channel;
        r.flags = b.flags;
        r.locLat = b.locLat;
        r.locLon = b.locLon;
        r.locElev = b.locElev;
        r.course = b.course;
        r.range = useStandardRange ? std::uint8_t{16} : b.range;
        r.gsLat = b.gsLat;
        r.gsLon = b.gsLon;
        r.gsElev = b.gsElev;
        r.gsAngle = b.gsAngle;
        r.beamWidth = b.beamWidth;
        TakeDme(entries[i].dme, r);
    }
}

// Works like the ILS conversion, but the standard range is a class derived from the BGL range, not
// one fixed value. The path of the magnetic variation file is used only when computeMagVar is set.
void ConvertExtractedNavaids(const ExtractionTable<ExtractedVor>& entries, bool useStandardRange,
                             bool computeMagVar, const std::string& magVarFilePath,
                             VorRecordTable& table)
{
    table.records.clear();
    table.records.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const VorBglRecord& b = entries[i].navaid;
        VorRecord& r = table.records.emplace_back();
        r.identifier = DatabaseIdentifier(b.identifier);
        r.name = b.name;
        r.channel = entries[i].channel;
        r.type = b.type;
        r.latitude = b.latitude;
        r.longitude = b.longitude;
        r.elevation = b.elevation;
        r.magVar = b.magVar;
        // The lookup takes its position from the new record, so latitude and longitude must be
        // filled in before this point.
        if (computeMagVar) {
            // A failed lookup keeps the BGL value.
            if (const auto looked = LookupMagVar(magVarFilePath, Lat24ToDegrees(r.latitude),
                                                 Lon24ToDegrees(r.longitude)))
                r.magVar = *looked;
        }
        r.range = useStandardRange ? VorRangeClassOf(b.range) : b.range;
        TakeDme(entries[i].dme, r);
    }
}

// An NDB has neither channel nor DME here, and its frequency is copied in its stored form. With
// useStandardRange off, the BGL range passes through unchanged, and NdbClassName calls a value
// outside 1 to 4 CUSTOM.
void ConvertExtractedNavaids(const ExtractionTable<ExtractedNdb>& entries, bool useStandardRange,
                             NdbRecordTable& table)
{
    table.records.clear();
    table.records.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const NdbBglRecord& b = entries[i].navaid;
        NdbRecord& r = table.records.emplace_back();
        r.identifier = DatabaseIdentifier(b.identifier);
        r.name = b.name;
        r.frequency = b.frequency;
        r.latitude = b.latitude;
        r.longitude = b.longitude;
        r.elevation = b.elevation;
        r.range = useStandardRange ? NdbRangeClassOf(b.range) : b.range;
    }
}

// Words the result of an extraction for the user. The reason is used for ReadError alone; the
// other results ignore it.
Message ExtractResultMessage(NavaidKind kind, ExtractResult result, const std::string& fileName,
                             const std::string& reason)
{
    const std::string name = UpperCaseUtf8(fileName);
    // The traits are a different type for each kind, so the lambda copies their words into strings
    // that the rest of the function can use whatever the kind.
    const auto [word, file, hint] = VisitKind(kind, [](auto traits) {
        using Traits = decltype(traits);
        return std::array<std::string, 3>{std::string(Traits::kWord),
                                          std::string(Traits::kNavaidFileWords),
                                          std::string(Traits::kNoNavaidHint)};
    });
    auto information = [](std::string text) {
        return Message{kProgramTitle, std::move(text), MessageIcon::Information};
    };
    switch (result) {
        // Success has nothing to report, so it leaves the switch for the message with an empty
        // text at the end.
        case ExtractResult::Navaids:
            break;
        case ExtractResult::NotNavaidFile:
            return information("The " + name + " file is not a " + file);
        case ExtractResult::Compressed:
            return information("The " + name + " file is a compressed " + file +
                               "\r\nYou must decompress it before beiing able to extract navaids");
        case ExtractResult::NoNavaidOfKind:
            return information("The " + name + " file does not contain any " + word + " data" +
                               hint);
        case ExtractResult::ReadError:
            return Message{"Read Error",
                           "Unable to extract " + word + " data from the " + name + " file" +
                               ReasonLine(reason),
                           MessageIcon::Exclamation};
    }
    return Message{kProgramTitle, "", MessageIcon::Information};
}

// Asks for the reason from the path only after a read error, so the other results cost no further
// look at the file.
Message ExtractResultMessageOfFile(NavaidKind kind, ExtractResult result, const std::string& path,
                                   const std::string& fileName)
{
    return ExtractResultMessage(
        kind, result, fileName,
        result == ExtractResult::ReadError ? UnreadableReason(path) : std::string());
}

// The glide slope bit decides between ILS and LOC, and the DME bit adds the suffix, so a DME
// without a glide slope gives LOCDME. Other flags have no influence.
std::string IlsKindName(std::uint8_t flags)
{
    const bool glideSlope = (flags & kIlsGlideSlope) != 0;
    const bool dme = (flags & kIlsDme) != 0;
    if (glideSlope) return dme ? "ILSDME" : "ILS";
    return dme ? "LOCDME" : "LOC";
}

std::string VorKindName(std::uint8_t type)
{
    // The mask keeps bits 0, 1 and 3, so type 5 is named like type 1, VORDME. Of the values it can
    // leave, 2, 8 and 10 have no name and give UNKNOWN.
    switch (type & 0x0B) {
        case 0:
            return "VOR";
        case 1:
            return "VORDME";
        case 3:
            return "VORTAC";
        case 9:
            return "DME";
        case 11:
            return "TACAN";
        default:
            return "UNKNOWN";
    }
}

// Expects a range class from 1 to 4; 0 and everything from 5 up is CUSTOM.
std::string NdbClassName(std::uint8_t rangeCode)
{
    switch (rangeCode) {
        case 1:
            return "HL";
        case 2:
            return "HM";
        case 3:
            return "H";
        case 4:
            return "HH";
        default:
            return "CUSTOM";
    }
}

// The overloads let code written for any record type ask for the name in the same way.
std::string RecordTypeName(const IlsRecord& record)
{
    return IlsKindName(record.flags);
}

// The type goes in whole, since VorKindName does the masking.
std::string RecordTypeName(const VorRecord& record)
{
    return VorKindName(record.type);
}

// The name of an NDB follows from its range, so a change of the range changes the name too.
std::string RecordTypeName(const NdbRecord& record)
{
    return NdbClassName(record.range);
}

}  // namespace trwk
