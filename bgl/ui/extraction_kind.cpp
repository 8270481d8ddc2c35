/*
 * Gives each navaid kind one table of window texts and functions, so that callers can extract ILS,
 * VOR or NDB data without naming the record types. ExtractionKindOf picks the table. Its read
 * function fills a variant of extracted entries from a BGL file, convert turns those entries into
 * the record table of the ProgramContext, and details formats one of these records as texts. The
 * functions take the table out of its variant with std::get, which throws when it holds another
 * kind, so one kind has to be used from reading to showing.
 */
#include "bgl/ui/extraction_kind.h"

#include <cstddef>
#include <cstdlib>

#include "core/fixed_text.h"
#include "editor/text_forms.h"
#include "shell/support/program_context.h"

namespace trwk {

namespace {

// The shown name: trailing blanks removed, then the first 21 characters.
std::string ShownName(const FixedText<24>& name)
{
    // Trimming comes before the cut, so a cut right after a blank inside the name leaves that
    // blank at the end. Position 0 is valid even for an empty name.
    return std::string(TrimRight(View(name)).substr(0, 21));
}

template <typename Entry>
AnyExtractionTable EmptyEntries()
{
    // Even empty, the variant already holds this kind's table, so ListText's std::get succeeds
    // before a file has been read.
    return ExtractionTable<Entry>{};
}

template <typename Entry>
ExtractResult Read(const std::string& path, AnyExtractionTable& entries)
{
    // Selects this kind's alternative first, as the std::get below would throw if the variant
    // still held another kind. The former entries are gone even when the read then fails.
    entries = ExtractionTable<Entry>{};
    return ReadNavaidBgl(path, std::get<ExtractionTable<Entry>>(entries));
}

template <typename Entry>
std::string ListText(const AnyExtractionTable& entries, int i)
{
    // i has to be from 0 to EntryCount - 1; the cast would turn a negative one into a huge index.
    const auto& table = std::get<ExtractionTable<Entry>>(entries);
    return std::string(TrimRight(View(ExtractedIdentifier(table[static_cast<std::size_t>(i)]))));
}

// The formatting function is a template argument, so each instantiation has the same signature for
// all kinds and fits the details field. It works on converted records, not on extracted entries,
// so the table must be of the kind that convert leaves in context.table.
template <typename Record, DetailTexts (*Details)(const Record&, bool, const NumberLocale&)>
DetailTexts RecordDetails(const AnyRecordTable& table, int i, bool useSeconds,
                          const NumberLocale& locale)
{
    const auto& records = std::get<RecordTable<Record>>(table).records;
    return Details(records[static_cast<std::size_t>(i)], useSeconds, locale);
}

void ConvertIls(const AnyExtractionTable& entries, ProgramContext& context)
{
    // Replaces the table of whatever kind was there by an empty ILS one, so the conversion starts
    // without old records.
    context.table = IlsRecordTable{};
    ConvertExtractedNavaids(std::get<ExtractionTable<ExtractedIls>>(entries),
                            context.settings.UseStandardRange, context.Table<IlsRecord>());
}

void ConvertVor(const AnyExtractionTable& entries, ProgramContext& context)
{
    // As for ILS, but the conversion also gets the ComputeMagVar setting and the path of the
    // magnetic variation file, which the other two kinds do not take.
    context.table = VorRecordTable{};
    ConvertExtractedNavaids(std::get<ExtractionTable<ExtractedVor>>(entries),
                            context.settings.UseStandardRange, context.settings.ComputeMagVar,
                            context.magVarFilePath, context.Table<VorRecord>());
}

void ConvertNdb(const AnyExtractionTable& entries, ProgramContext& context)
{
    context.table = NdbRecordTable{};
    ConvertExtractedNavaids(std::get<ExtractionTable<ExtractedNdb>>(entries),
                            context.settings.UseStandardRange, context.Table<NdbRecord>());
}

// The functions of one table belong together: read stores the ExtractedIls entries that convert
// and listText expect, and details expects the IlsRecord table that convert makes. Mixing kinds
// would compile and throw at run time.
const ExtractionKind kIlsExtraction{
    .kind = NavaidKind::Ils,
    .openTitle = "Select the BGL File to analyze for ILS data",
    .captionSuffix = " ILS data",
    .frameCaption = "Basic ILS Information",
    .typeLabel = "Type",
    .listTitle = "&ILS Identifiers:",
    .countLabelName = "lblILSNb",
    .countCaption = "ILS Number",
    .saveTitle = "Save ILS Database As",
    .extension = ".ils",
    .filterLabel = "ILS files (*.ils)",
    .filterPattern = "*.ils",
    .emptyEntries = EmptyEntries<ExtractedIls>,
    .read = Read<ExtractedIls>,
    .convert = ConvertIls,
    .listText = ListText<ExtractedIls>,
    .details = RecordDetails<IlsRecord, IlsDetailTexts>,
};

const ExtractionKind kVorExtraction{
    .kind = NavaidKind::Vor,
    .openTitle = "Select the BGL File to analyze for VOR data",
    .captionSuffix = " VOR data",
    .frameCaption = "Basic VOR Information",
    .typeLabel = "Type",
    .listTitle = "&VOR Identifiers:",
    .countLabelName = "lblVORNb",
    .countCaption = "VOR Number",
    .saveTitle = "Save VOR Database As",
    .extension = ".vor",
    .filterLabel = "VOR files (*.vor)",
    .filterPattern = "*.vor",
    .emptyEntries = EmptyEntries<ExtractedVor>,
    .read = Read<ExtractedVor>,
    .convert = ConvertVor,
    .listText = ListText<ExtractedVor>,
    .details = RecordDetails<VorRecord, VorDetailTexts>,
};

// The label is "Class" here because the third detail text comes from NdbClassName, which works
// from the record's range.
const ExtractionKind kNdbExtraction{
    .kind = NavaidKind::Ndb,
    .openTitle = "Select the BGL File to analyze for NDB data",
    .captionSuffix = " NDB data",
    .frameCaption = "Basic NDB Information",
    .typeLabel = "Class",
    .listTitle = "&NDB Identifiers:",
    .countLabelName = "lblNDBNb",
    .countCaption = "NDB Number",
    .saveTitle = "Save NDB Database As",
    .extension = ".ndb",
    .filterLabel = "NDB files (*.ndb)",
    .filterPattern = "*.ndb",
    .emptyEntries = EmptyEntries<ExtractedNdb>,
    .read = Read<ExtractedNdb>,
    .convert = ConvertNdb,
    .listText = ListText<ExtractedNdb>,
    .details = RecordDetails<NdbRecord, NdbDetailTexts>,
};

}  // namespace

// The result refers to a constant of static storage, so it may be kept for as long as the program
// runs.
const ExtractionKind& ExtractionKindOf(NavaidKind kind)
{
    // Every kind has its own case: a kind added to the enumeration without one is a
    // compile-time warning (-Wswitch), never a silent fallback.
    switch (kind) {
    case NavaidKind::Ils: return kIlsExtraction;
    case NavaidKind::Vor: return kVorExtraction;
    case NavaidKind::Ndb: return kNdbExtraction;
    }
    // Only a value cast from outside the enumeration gets here.
    std::abort();
}

int EntryCount(const AnyExtractionTable& entries)
{
    return std::visit([](const auto& table) { return static_cast<int>(table.size()); }, entries);
}

void ClearExtractionTable(AnyExtractionTable& entries)
{
    // The variant keeps its alternative, so the kind stays selected. clear alone would keep the
    // memory; shrink_to_fit asks for its release.
    std::visit(
        [](auto& table) {
            table.clear();
            table.shrink_to_fit();
        },
        entries);
}

// The three functions give their six texts in one order: identifier, name, type or class,
// frequency, latitude, longitude. For an ILS the position is that of locLat and locLon.
DetailTexts IlsDetailTexts(const IlsRecord& record, bool useSeconds, const NumberLocale& locale)
{
    return {std::string(TrimRight(View(record.identifier))),
            ShownName(record.name),
            IlsKindName(record.flags),
            FormatFrequency(record.channel, locale),
            FormatLatitude(record.locLat, useSeconds, locale),
            FormatLongitude(record.locLon, useSeconds, locale)};
}

DetailTexts VorDetailTexts(const VorRecord& record, bool useSeconds, const NumberLocale& locale)
{
    return {std::string(TrimRight(View(record.identifier))),
            ShownName(record.name),
            VorKindName(record.type),
            FormatFrequency(record.channel, locale),
            FormatLatitude(record.latitude, useSeconds, locale),
            FormatLongitude(record.longitude, useSeconds, locale)};
}

// Unlike the other two, the frequency comes from a field of its own and not from a channel, hence
// the other formatter.
DetailTexts NdbDetailTexts(const NdbRecord& record, bool useSeconds, const NumberLocale& locale)
{
    return {std::string(TrimRight(View(record.identifier))),
            ShownName(record.name),
            NdbClassName(record.range),
            FormatNdbFrequency(record.frequency, locale),
            FormatLatitude(record.latitude, useSeconds, locale),
            FormatLongitude(record.longitude, useSeconds, locale)};
}

}  // namespace trwk
