// Extracted navaids to database records; the extraction messages and the kind names.
#include <string_view>

#include "bgl/extraction.h"
#include "bgl/magvar.h"
#include "core/cp1252.h"
#include "core/encodings.h"
#include "core/record_bytes.h"

namespace trwk {
namespace {

// The stored identifier, or "N/A" padded with blanks when it is all blanks.
FixedText<5> DatabaseIdentifier(const FixedText<5>& stored)
{
    // An identifier with some blanks is kept as stored; only an all-blank one is replaced.
    return IsBlank(View(stored)) ? MakeFixedText<5>("N/A") : stored;
}

// The DME fields of a database record from the DME record found behind the navaid.
template <typename Record>
void TakeDme(const std::array<std::uint8_t, 17>& dme, Record& record)
{
    // Byte 0 is the record kind. It is 0 when no DME was found, and the record then keeps its
    // initial DME fields.
    if (dme[0] == 0) return;
    // The Long at offset 1 and the words at 5 and 7 are not taken over: DmeRecordOf and
    // WriteRecordLists make them anew when the record is compiled.
    const RecordReader<17> d{std::span<const std::uint8_t, 17>(dme)};
    // PrepareNavaid writes a DME record only when this field is 1.
    record.dmeSeparate = 1;
    record.dmeLat = Lat24{d.B3<9>()};
    record.dmeLon = Lon24{d.B3<12>()};
    record.dmeElev = d.I16<15>();
}

}  // namespace

FixedText<5> ExtractedIdentifier(const ExtractedIls& entry)
{
    return RecordReader<56>{entry.navaid}.Text<15, 5>();
}
FixedText<5> ExtractedIdentifier(const ExtractedVor& entry)
{
    return RecordReader<44>{entry.navaid}.Text<15, 5>();
}
FixedText<5> ExtractedIdentifier(const ExtractedNdb& entry)
{
    // The NDB record has its own layout, with the identifier at 13 rather than 15; PrepareNavaid
    // writes it at the same place.
    return RecordReader<42>{entry.navaid}.Text<13, 5>();
}

// The offsets mirror PrepareNavaid for an IlsRecord, so a change of layout has to be made in both.
// The word at offset 2 is not read, as the compiler writes 0 there.
void ConvertExtractedNavaids(const ExtractionTable<ExtractedIls>& entries, bool useStandardRange,
                             IlsRecordTable& table)
{
    // Fresh records replace whatever the table held, so fields not set below start from their
    // defaults and record i belongs to entry i.
    table.records.assign(entries.size(), IlsRecord{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RecordReader<56> b{entries[i].navaid};
        IlsRecord& r = table.records[i];
        r.identifier = DatabaseIdentifier(b.Text<15, 5>());
        r.name = b.Text<20, 24>();
        // The channel is not part of the record bytes; the reader took it from the channel list
        // that led to the record.
        r.channel = entries[i].channel;
        r.flags = b.U8<4>();
        r.locLat = Lat24{b.B3<5>()};
        r.locLon = Lon24{b.B3<8>()};
        r.locElev = b.I16<11>();
        r.course = b.I16<13>();
        // The standard range of an ILS is the fixed code 16, whereas VOR and NDB derive theirs
        // from the stored code.
        r.range = useStandardRange ? std::uint8_t{16} : b.U8<1>();
        r.gsLat = Lat24{b.B3<44>()};
        r.gsLon = Lon24{b.B3<47>()};
        r.gsElev = b.I16<50>();
        r.gsAngle = b.I16<52>();
        r.beamWidth = b.I16<54>();
        TakeDme(entries[i].dme, r);
    }
}

void ConvertExtractedNavaids(const ExtractionTable<ExtractedVor>& entries, bool useStandardRange,
                             bool computeMagVar, const std::string& magVarFilePath,
                             VorRecordTable& table)
{
    table.records.assign(entries.size(), VorRecord{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RecordReader<44> b{entries[i].navaid};
        VorRecord& r = table.records[i];
        r.identifier = DatabaseIdentifier(b.Text<15, 5>());
        r.name = b.Text<20, 24>();
        r.channel = entries[i].channel;
        r.type = b.U8<4>();
        r.latitude = Lat24{b.B3<5>()};
        r.longitude = Lon24{b.B3<8>()};
        r.elevation = b.I16<11>();
        r.magVar = b.I16<2>();
        // The lookup uses the position already converted above, so latitude and longitude must be
        // set before this step, and so must the BGL value it may replace.
        if (computeMagVar) {
            // A failed lookup keeps the BGL value.
            if (const auto looked = LookupMagVar(magVarFilePath, Lat24ToDegrees(r.latitude),
                                                 Lon24ToDegrees(r.longitude)))
                r.magVar = *looked;
        }
        r.range = useStandardRange ? VorRangeClassOf(b.U8<1>()) : b.U8<1>();
        TakeDme(entries[i].dme, r);
    }
}

// An NDB entry carries neither a channel nor a DME record, so its 42 bytes supply the whole
// database record.
void ConvertExtractedNavaids(const ExtractionTable<ExtractedNdb>& entries, bool useStandardRange,
                             NdbRecordTable& table)
{
    table.records.assign(entries.size(), NdbRecord{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RecordReader<42> b{entries[i].navaid};
        NdbRecord& r = table.records[i];
        r.identifier = DatabaseIdentifier(b.Text<13, 5>());
        r.name = b.Text<18, 24>();
        r.frequency = NdbFreqBcd{b.B3<1>()};
        r.latitude = Lat24{b.B3<4>()};
        r.longitude = Lon24{b.B3<7>()};
        r.elevation = b.I16<10>();
        r.range = useStandardRange ? NdbRangeClassOf(b.U8<12>()) : b.U8<12>();
    }
}

Message ExtractResultMessage(NavaidKind kind, ExtractResult result, const std::string& fileName)
{
    const std::string name = UpperCaseUtf8(fileName);
    const std::string word(KindWord(kind));
    // ILS and VOR navaids share one kind of file, so both get the same file name here, while word
    // still names the single kind that was asked for.
    const std::string file = kind == NavaidKind::Ndb ? "NDB navaids file" : "VOR/ILS navaids file";
    auto information = [](std::string text) {
        return Message{kProgramTitle, std::move(text), MessageIcon::Information};
    };
    switch (result) {
        case ExtractResult::Navaids:
            // Leaves the switch for the message with an empty text at the end.
            break;
        case ExtractResult::NotNavaidFile:
            return information("The " + name + " file is not a " + file);
        case ExtractResult::Compressed:
            return information("The " + name + " file is a compressed " + file +
                               "\r\nYou must decompress it before beiing able to extract navaids");
        case ExtractResult::NoNavaidOfKind: {
            std::string text = "The " + name + " file does not contain any " + word + " data";
            // A VOR/ILS file without one of the two kinds probably holds the other. An NDB file
            // has no such partner, so its text gets no hint.
            if (kind == NavaidKind::Ils)
                text += " (probably VOR only)";
            else if (kind == NavaidKind::Vor)
                text += " (probably ILS only)";
            return information(std::move(text));
        }
        // The only result with its own title and icon, which is why it bypasses the information
        // helper.
        case ExtractResult::ReadError:
            return Message{"Read Error",
                           "Unable to extract " + word + " data from the " + name + " file",
                           MessageIcon::Exclamation};
    }
    return Message{kProgramTitle, "", MessageIcon::Information};
}

std::string IlsKindName(std::uint8_t flags)
{
    const bool glideSlope = (flags & kIlsGlideSlope) != 0;
    const bool dme = (flags & kIlsDme) != 0;
    // The two bits are independent: flags 0x41 has both and gives "ILSDME", flags 0 has neither
    // and gives "LOC".
    if (glideSlope) return dme ? "ILSDME" : "ILS";
    return dme ? "LOCDME" : "LOC";
}

std::string VorKindName(std::uint8_t type)
{
    // The mask drops bit 0x04 and the upper four bits: type 0x07 becomes 3 and gives "VORTAC". The
    // remaining values 2, 8 and 10 have no name and end in the default.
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

std::string NdbClassName(std::uint8_t rangeCode)
{
    // Code 0 and all codes above 4 count as custom.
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

}  // namespace trwk
