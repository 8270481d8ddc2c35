// Reading navaids out of FS2000 navaid BGL files, and turning them into database records.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/navaid_kind.h"
#include "core/outcome.h"
#include "core/record_table.h"

namespace trwk {

// What one run of the reader found.
enum class ExtractResult {
    Navaids = 0,         // at least one navaid of the program's kind was read
    NotNavaidFile = 1,   // the section pointer is 0
    Compressed = 2,      // a compressed navaid file
    NoNavaidOfKind = 3,  // a navaid file without navaids of the program's kind
    ReadError = 4,       // a read error, an impossible channel range, more than 32767 navaids
};

// One extracted navaid: its records exactly as stored. A DME record of all zeros means none.
struct ExtractedIls {
    std::array<std::uint8_t, 56> navaid{};
    std::array<std::uint8_t, 17> dme{};
    std::int16_t channel = 0;
};
struct ExtractedVor {
    std::array<std::uint8_t, 44> navaid{};
    std::array<std::uint8_t, 17> dme{};
    std::int16_t channel = 0;
};
struct ExtractedNdb {
    std::array<std::uint8_t, 42> navaid{};
};

// The extraction table: the entries in the order found.
template <typename Entry>
using ExtractionTable = std::vector<Entry>;

// ReadNavaidBgl for each kind, from a file or from bytes already in memory. The table is
// emptied first; after ReadError it is empty.
ExtractResult ReadNavaidBgl(const std::string& path, ExtractionTable<ExtractedIls>& table);
ExtractResult ReadNavaidBgl(const std::string& path, ExtractionTable<ExtractedVor>& table);
ExtractResult ReadNavaidBgl(const std::string& path, ExtractionTable<ExtractedNdb>& table);
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedIls>& table);
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedVor>& table);
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedNdb>& table);

// The message of results 1 to 4 for a file whose name (without folder) is fileName:
// information titled kProgramTitle for 1 to 3, exclamation titled "Read Error" for 4.
// Result 0 has no message: an information message with an empty text.
Message ExtractResultMessage(NavaidKind kind, ExtractResult result, const std::string& fileName);

// The identifier as stored in the BGL record (5 characters, blanks kept).
FixedText<5> ExtractedIdentifier(const ExtractedIls& entry);
FixedText<5> ExtractedIdentifier(const ExtractedVor& entry);
FixedText<5> ExtractedIdentifier(const ExtractedNdb& entry);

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

}  // namespace trwk
