// What the extract command and the extraction window need to know about one navaid kind:
// its texts, and its own routines for reading, converting, listing and showing.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "lib/bgl/extraction.h"
#include "lib/core/kind_traits.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_table.h"
#include "lib/editor/number_locale.h"

namespace trwk {

struct ProgramContext;

// The extraction table of whichever kind the program extracts.
template <typename Record>
using ExtractionTableOf = ExtractionTable<ExtractedNavaid<Record>>;
using AnyExtractionTable = OfEveryKind<std::variant, ExtractionTableOf>;

// The six detail texts of a record (LblInfoData(0) to (5)), as Windows-1252 bytes.
using DetailTexts = std::array<std::string, 6>;

// The texts hold the kind word and extension of the kind's traits (lib/core/kind_traits.h).
struct ExtractionKind {
    NavaidKind kind;
    std::string openTitle;       // title of the open dialog of the extract command
    std::string captionSuffix;   // behind the BGL file name in the window caption
    std::string frameCaption;    // frameInfo
    const char* typeLabel;       // LblInfo(2)
    std::string listTitle;       // lblTitle1
    std::string countLabelName;  // the control name of the count label
    std::string countCaption;    // lblData
    std::string saveTitle;       // title of the save dialog of "&Make database"
    std::string extension;       // of the proposed database name
    std::string filterLabel;     // the database filter
    std::string filterPattern;

    // An empty extraction table of this kind.
    AnyExtractionTable (*emptyEntries)();
    // ReadNavaidBgl of this kind into entries (which becomes a table of this kind).
    ExtractResult (*read)(const std::string& path, AnyExtractionTable& entries);
    // ConvertExtractedNavaids of this kind: context.table becomes a new table of this kind
    // holding one record per entry, by the options in context.settings.
    void (*convert)(const AnyExtractionTable& entries, ProgramContext& context);
    // The identifier of entry i as read from the BGL file, trailing blanks removed
    // (Windows-1252 bytes; empty for a blank one).
    std::string (*listText)(const AnyExtractionTable& entries, int i);
    // The detail texts of record i of the record table.
    DetailTexts (*details)(const AnyRecordTable& table, int i, bool useSeconds,
                           const NumberLocale& locale);
};

// The description of the program's kind.
const ExtractionKind& ExtractionKindOf(NavaidKind kind);

// The number of entries of an extraction table, whatever its kind.
int EntryCount(const AnyExtractionTable& entries);

// Empties an extraction table and gives its memory back; it keeps its kind.
void ClearExtractionTable(AnyExtractionTable& entries);

// The detail texts of one record of each kind: identifier and name trimmed right, the name
// cut to 21 characters, the kind (ILS, VOR) or class (NDB), frequency, latitude, longitude.
template <typename Record>
DetailTexts DetailTextsOf(const Record& record, bool useSeconds, const NumberLocale& locale);

}  // namespace trwk
