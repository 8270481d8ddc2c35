/*
 * Answers the comparison calls for ILS, VOR and NDB records with neutral results: empty words and
 * texts, a zero field set, a default comparison, and from TakeFields a copy of its first record.
 * Nothing else of the arguments is read and no state is kept, so the calls need no order. The
 * templates are instantiated at the end for the three record types.
 */
#include "navdat/compare.h"

namespace trwk {

const char* FieldWord(Field)
{
    return "";
}

const char* DifferenceWord(DifferenceKind)
{
    return "";
}

template <typename Record>
FieldSet ChangedFields(const Record&, const Record&, FieldSet)
{
    return 0;
}

template <typename Record>
Comparison CompareNavaids(const std::vector<Record>&, const std::vector<Record>&,
                          const CompareOptions&, const std::vector<Record>*)
{
    return {};
}

template <typename Record>
Record TakeFields(const Record& ours, const Record&, FieldSet)
{
    return ours;
}

template <typename Record>
Outcome ApplyUpdate(RecordTable<Record>&, const std::vector<Record>&, const Comparison&,
                    const std::vector<bool>&, bool, FieldSet, UpdateSummary& summary)
{
    // Reset before success is returned, so a caller reusing one summary never reads the values of
    // an earlier call; the table stays as it was.
    summary = {};
    return Outcome::Success();
}

template <typename Record>
std::string FieldValueText(Field, const Record&)
{
    return {};
}

template <typename Record>
std::string DifferenceText(const Difference&, const std::vector<Record>&,
                           const std::vector<Record>&)
{
    return {};
}

std::string ComparisonSummary(const Comparison&)
{
    return {};
}

// The template bodies stand in a source file, so each needs a line here; a call for a record type
// not listed below would compile but fail to link.
#define TRWK_NAVDAT_COMPARE(Record)                                                            \
    template FieldSet ChangedFields(const Record&, const Record&, FieldSet);                   \
    template Comparison CompareNavaids(const std::vector<Record>&, const std::vector<Record>&, \
                                       const CompareOptions&, const std::vector<Record>*);     \
    template Record TakeFields(const Record&, const Record&, FieldSet);                        \
    template Outcome ApplyUpdate(RecordTable<Record>&, const std::vector<Record>&,             \
                                 const Comparison&, const std::vector<bool>&, bool, FieldSet,  \
                                 UpdateSummary&);                                              \
    template std::string FieldValueText(Field, const Record&);                                 \
    template std::string DifferenceText(const Difference&, const std::vector<Record>&,         \
                                        const std::vector<Record>&);
TRWK_NAVDAT_COMPARE(IlsRecord)
TRWK_NAVDAT_COMPARE(VorRecord)
TRWK_NAVDAT_COMPARE(NdbRecord)
#undef TRWK_NAVDAT_COMPARE

}  // namespace trwk
