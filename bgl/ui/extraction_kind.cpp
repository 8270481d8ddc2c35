#include "bgl/ui/extraction_kind.h"

#include <cstddef>

#include "core/fixed_text.h"
#include "editor/text_forms.h"
#include "shell/support/program_context.h"

namespace trwk {

namespace {

// The shown name: trailing blanks removed, then the first 21 characters.
std::string ShownName(const FixedText<24>& name)
{
    return std::string(TrimRight(View(name)).substr(0, 21));
}

template <typename Entry>
AnyExtractionTable EmptyEntries()
{
    return ExtractionTable<Entry>{};
}

template <typename Entry>
ExtractResult Read(const std::string& path, AnyExtractionTable& entries)
{
    entries = ExtractionTable<Entry>{};
    return ReadNavaidBgl(path, std::get<ExtractionTable<Entry>>(entries));
}

template <typename Entry>
std::string ListText(const AnyExtractionTable& entries, int i)
{
    const auto& table = std::get<ExtractionTable<Entry>>(entries);
    return std::string(TrimRight(View(ExtractedIdentifier(table[static_cast<std::size_t>(i)]))));
}

template <typename Record, DetailTexts (*Details)(const Record&, bool, const NumberLocale&)>
DetailTexts RecordDetails(const AnyRecordTable& table, int i, bool useSeconds,
                          const NumberLocale& locale)
{
    const auto& records = std::get<RecordTable<Record>>(table).records;
    return Details(records[static_cast<std::size_t>(i)], useSeconds, locale);
}

void ConvertIls(const AnyExtractionTable& entries, ProgramContext& context)
{
    context.table = IlsRecordTable{};
    ConvertExtractedNavaids(std::get<ExtractionTable<ExtractedIls>>(entries),
                            context.settings.UseStandardRange, context.Table<IlsRecord>());
}

void ConvertVor(const AnyExtractionTable& entries, ProgramContext& context)
{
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

// The three kinds side by side.
const ExtractionKind kExtractionKinds[] = {
    {NavaidKind::Ils, "Select the BGL File to analyze for ILS data", " ILS data",
     "Basic ILS Information", "Type", "&ILS Identifiers:", "lblILSNb", "ILS Number",
     "Save ILS Database As", ".ils", "ILS files (*.ils)", "*.ils", EmptyEntries<ExtractedIls>,
     Read<ExtractedIls>, ConvertIls, ListText<ExtractedIls>,
     RecordDetails<IlsRecord, IlsDetailTexts>},
    {NavaidKind::Vor, "Select the BGL File to analyze for VOR data", " VOR data",
     "Basic VOR Information", "Type", "&VOR Identifiers:", "lblVORNb", "VOR Number",
     "Save VOR Database As", ".vor", "VOR files (*.vor)", "*.vor", EmptyEntries<ExtractedVor>,
     Read<ExtractedVor>, ConvertVor, ListText<ExtractedVor>,
     RecordDetails<VorRecord, VorDetailTexts>},
    {NavaidKind::Ndb, "Select the BGL File to analyze for NDB data", " NDB data",
     "Basic NDB Information", "Class", "&NDB Identifiers:", "lblNDBNb", "NDB Number",
     "Save NDB Database As", ".ndb", "NDB files (*.ndb)", "*.ndb", EmptyEntries<ExtractedNdb>,
     Read<ExtractedNdb>, ConvertNdb, ListText<ExtractedNdb>,
     RecordDetails<NdbRecord, NdbDetailTexts>},
};

}  // namespace

const ExtractionKind& ExtractionKindOf(NavaidKind kind)
{
    for (const ExtractionKind& description : kExtractionKinds)
        if (description.kind == kind)
            return description;
    return kExtractionKinds[0];
}

int EntryCount(const AnyExtractionTable& entries)
{
    return std::visit([](const auto& table) { return static_cast<int>(table.size()); }, entries);
}

void ClearExtractionTable(AnyExtractionTable& entries)
{
    std::visit(
        [](auto& table) {
            table.clear();
            table.shrink_to_fit();
        },
        entries);
}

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
