// Reading navaids out of FS2000 navaid BGL files, and turning them into database records.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lib/core/bgl_records.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_traits.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/outcome.h"
#include "lib/core/record_table.h"

namespace trwk {

// What one run of the reader found.
enum class ExtractResult {
    Navaids = 0,         // at least one navaid of the program's kind was read
    NotNavaidFile = 1,   // the section pointer is 0
    Compressed = 2,      // a compressed navaid file
    NoNavaidOfKind = 3,  // a navaid file without navaids of the program's kind
    ReadError = 4,       // a read error, an impossible channel range, more than 32767 navaids
};

// One extracted navaid of the kind of Record: its navaid record exactly as stored, the DME
// record behind it (none when its kind is 0; never for an NDB), and the channel of the
// channel index under which it was found (0 for an NDB, whose frequency is in the record).
template <typename Record>
struct ExtractedNavaid {
    typename KindTraits<Record>::BglRecord navaid;
    DmeBglRecord dme;
    std::int16_t channel = 0;

    bool operator==(const ExtractedNavaid&) const = default;
};
using ExtractedIls = ExtractedNavaid<IlsRecord>;
using ExtractedVor = ExtractedNavaid<VorRecord>;
using ExtractedNdb = ExtractedNavaid<NdbRecord>;

// The extraction table: the entries in the order found.
template <typename Entry>
using ExtractionTable = std::vector<Entry>;

// ReadNavaidBgl of the kind of Record, from a file or from bytes already in memory. The
// table is emptied first; after ReadError it is empty. The file is read with positioned
// reads of the header and of what the walk reaches, never as a whole.
template <typename Record>
ExtractResult ReadNavaidBgl(const std::string& path,
                            ExtractionTable<ExtractedNavaid<Record>>& table);
template <typename Record>
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedNavaid<Record>>& table);

// The message of results 1 to 4 for a file whose name (without folder) is fileName:
// information titled kProgramTitle for 1 to 3, exclamation titled "Read Error" for 4, with
// reason (the system's, UnreadableReason) on a second line when there is one.
// Result 0 has no message: an information message with an empty text.
Message ExtractResultMessage(NavaidKind kind, ExtractResult result, const std::string& fileName,
                             const std::string& reason = {});
// The same for the file at path, named fileName: a read error gives the reason that the file
// cannot be opened, when it cannot.
Message ExtractResultMessageOfFile(NavaidKind kind, ExtractResult result, const std::string& path,
                                   const std::string& fileName);

// The identifier as stored in the BGL record (5 characters, blanks kept).
template <typename Record>
FixedText<5> ExtractedIdentifier(const ExtractedNavaid<Record>& entry)
{
    return entry.navaid.identifier;
}

// ConvertExtractedNavaids: the record table becomes one record per entry, in order.
// magVarFilePath is used only when computeMagVar is set (one lookup per record; a failed
// lookup keeps the BGL value).
void ConvertExtractedNavaids(const ExtractionTable<ExtractedIls>& entries, bool useStandardRange,
                             IlsRecordTable& table);
void ConvertExtractedNavaids(const ExtractionTable<ExtractedVor>& entries, bool useStandardRange,
                             bool computeMagVar, const std::string& magVarFilePath,
                             VorRecordTable& table);
void ConvertExtractedNavaids(const ExtractionTable<ExtractedNdb>& entries, bool useStandardRange,
                             NdbRecordTable& table);

// "LOC", "LOCDME", "ILS", "ILSDME" from the IlsFlags bits 0x40 and 0x01.
std::string IlsKindName(std::uint8_t flags);
// "VOR", "VORDME", "VORTAC", "DME", "TACAN" or "UNKNOWN" from type AND 0x0B.
std::string VorKindName(std::uint8_t type);
// "HL", "HM", "H", "HH" or "CUSTOM" from the NDB range code.
std::string NdbClassName(std::uint8_t rangeCode);
// The type or class a record shows in the lists, by the names above. One for each kind.
std::string RecordTypeName(const IlsRecord& record);
std::string RecordTypeName(const VorRecord& record);
std::string RecordTypeName(const NdbRecord& record);

}  // namespace trwk
