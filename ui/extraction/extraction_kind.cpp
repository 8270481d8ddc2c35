/*
 * Lets the extraction window and command work on any navaid kind without naming a record type.
 * Each kind gets one description of texts and function pointers, built from its traits on first
 * use and shared from then on. The functions take variant tables and unpack them with std::get, so
 * a table must hold the alternative of the same kind, or std::bad_variant_access is thrown. Data
 * runs from the empty entries through read to convert, which fills the context's record table; the
 * details are then taken from that table, not from the entries.
 */
#include "ui/extraction/extraction_kind.h"

#include <cstddef>
#include <type_traits>

#include "lib/core/fixed_text.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/editor/text_forms.h"
#include "ui/support/program_context.h"

namespace trwk {

namespace {

// The shown name: trailing blanks removed, then the first 21 characters.
std::string ShownName(const FixedText<24>& name)
{
    // Blanks are trimmed before the cut, not after: a 24-character name with a blank in place 21
    // keeps that blank at its end.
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
    // Assigning a new table selects the right alternative, whatever the variant held, and drops
    // earlier entries, so the std::get below cannot fail.
    entries = ExtractionTable<Entry>{};
    return ReadNavaidBgl(path, std::get<ExtractionTable<Entry>>(entries));
}

template <typename Entry>
std::string ListText(const AnyExtractionTable& entries, int i)
{
    const auto& table = std::get<ExtractionTable<Entry>>(entries);
    // The index is not checked here; i must lie from 0 to EntryCount - 1.
    return std::string(TrimRight(View(ExtractedIdentifier(table[static_cast<std::size_t>(i)]))));
}

template <typename Record>
DetailTexts RecordDetails(const AnyRecordTable& table, int i, bool useSeconds,
                          const NumberLocale& locale)
{
    // Here i counts records of the converted table, so this works only after Convert has filled
    // it.
    const auto& records = std::get<RecordTable<Record>>(table).records;
    return DetailTextsOf(records[static_cast<std::size_t>(i)], useSeconds, locale);
}

template <typename Record>
void Convert(const AnyExtractionTable& entries, ProgramContext& context)
{
    const auto& extracted = std::get<ExtractionTable<ExtractedNavaid<Record>>>(entries);
    // emplace destroys the old table even when it is of the same kind, so references into it end
    // here.
    RecordTable<Record>& records = context.table.emplace<RecordTable<Record>>();
    // The choice is made at compile time, since only kinds with a magnetic variation have a
    // conversion that takes its setting and file path.
    if constexpr (KindTraits<Record>::kHasMagVar)
        ConvertExtractedNavaids(extracted, context.settings.UseStandardRange,
                                context.settings.ComputeMagVar, context.magVarFilePath, records);
    else
        ConvertExtractedNavaids(extracted, context.settings.UseStandardRange, records);
}

// What the extraction of one kind has of its own, beside its kind word and extension: the
// label of its type column.
const char* TypeLabel(KindTraits<IlsRecord>)
{
    return "Type";
}

const char* TypeLabel(KindTraits<VorRecord>)
{
    return "Type";
}

const char* TypeLabel(KindTraits<NdbRecord>)
{
    return "Class";
}

// The traits object serves as a tag that picks the TypeLabel overload; a kind without one does not
// compile.
template <typename Traits>
ExtractionKind Describe(Traits traits)
{
    using Record = typename Traits::Record;
    using Entry = ExtractedNavaid<Record>;
    const std::string word(Traits::kWord);
    return ExtractionKind{
        .kind = Traits::kKind,
        .openTitle = "Select the BGL File to analyze for " + word + " data",
        .captionSuffix = " " + word + " data",
        .frameCaption = "Basic " + word + " Information",
        .typeLabel = TypeLabel(traits),
        .listTitle = "&" + word + " Identifiers:",
        .countLabelName = "lbl" + word + "Nb",
        .countCaption = word + " Number",
        .saveTitle = "Save " + word + " Database As",
        .extension = std::string(Traits::kExtension),
        .filterLabel = KindFilterLabel(Traits::kKind),
        .filterPattern = KindFilterPattern(Traits::kKind),
        .emptyEntries = EmptyEntries<Entry>,
        .read = Read<Entry>,
        .convert = Convert<Record>,
        .listText = ListText<Entry>,
        .details = RecordDetails<Record>,
    };
}

}  // namespace

const ExtractionKind& ExtractionKindOf(NavaidKind kind)
{
    // The return type is spelled out because a deduced one would copy the description and leave
    // the caller a dangling reference. Each traits type instantiates the lambda anew and so has
    // its own static.
    return VisitKind(kind, [](auto traits) -> const ExtractionKind& {
        static const ExtractionKind extraction = Describe(traits);
        return extraction;
    });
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
            // clear alone keeps the capacity; this asks for the memory back. The variant still
            // holds the same kind of table, now empty.
            table.shrink_to_fit();
        },
        entries);
}

template <typename Record>
DetailTexts DetailTextsOf(const Record& record, bool useSeconds, const NumberLocale& locale)
{
    // The texts are matched to DetailTexts by position, so their order must follow it.
    return {std::string(TrimRight(View(record.identifier))),
            ShownName(record.name),
            RecordTypeName(record),
            FormatRecordFrequency(record, locale),
            FormatLatitude(LatitudeOf(record), useSeconds, locale),
            FormatLongitude(LongitudeOf(record), useSeconds, locale)};
}

// The template's body is in this source file, so other files can link to it only for the record
// types instantiated here.
#define TRWK_DETAIL_TEXTS(Record) \
    template DetailTexts DetailTextsOf(const Record&, bool, const NumberLocale&);
TRWK_FOR_EVERY_KIND(TRWK_DETAIL_TEXTS)
#undef TRWK_DETAIL_TEXTS

}  // namespace trwk
