/*
 * Turns the differences between a database's records and a list's navaids into rows of text for
 * the review. Each difference points into the two record vectors by optional indexes; those worth
 * showing become a row with the names and both values of the changed fields. The rows and the
 * vector of difference indexes grow in step, so a row's position leads back to its difference.
 */
#include "ui/import/review_rows.h"

#include "lib/core/fixed_text.h"
#include "lib/editor/text_forms.h"
#include "lib/navdat/merge.h"

namespace trwk {
namespace {

const char* ChangeText(DifferenceKind kind)
{
    switch (kind) {
        case DifferenceKind::Changed:
            return "Changed";
        case DifferenceKind::Added:
            return "Added";
        case DifferenceKind::Removed:
            return "Removed";
        case DifferenceKind::NotInList:
            return "Not in the list";
        case DifferenceKind::Unchanged:
            break;
    }
    return "Unchanged";
}

// The values of fields of a record, "; " between them.
template <typename Record>
std::string ValuesText(const Record& record, FieldSet fields)
{
    // Empty values are skipped with their separator, so there can be fewer parts here than names
    // in FieldsText for the same fields; both follow kFieldOrder.
    std::string text;
    for (const Field f : kFieldOrder) {
        if (!Has(fields, f)) continue;
        const std::string value = FieldValueText(f, record);
        if (value.empty()) continue;
        if (!text.empty()) text += "; ";
        text += value;
    }
    return text;
}

std::string FieldsText(FieldSet fields)
{
    std::string text;
    for (const Field f : kFieldOrder) {
        if (!Has(fields, f)) continue;
        if (!text.empty()) text += ", ";
        text += FieldWord(f);
    }
    return text;
}

}  // namespace

template <typename Record>
std::vector<ReviewRow> ReviewRows(const Comparison& comparison, const std::vector<Record>& ours,
                                  const std::vector<Record>& theirs, const NavDatArea& area,
                                  std::vector<std::size_t>& shown)
{
    // A navaid alone is told by its frequency and position.
    constexpr FieldSet kWhere = Bit(Field::Frequency) | Bit(Field::Position);
    std::vector<ReviewRow> rows;
    shown.clear();
    for (std::size_t i = 0; i < comparison.differences.size(); ++i) {
        const Difference& d = comparison.differences[i];
        if (d.kind == DifferenceKind::Unchanged) continue;
        // Null marks the side that lacks the navaid. At least one side must be present, since the
        // identifier below is read from whichever there is.
        const Record* mine = d.ours ? &ours[*d.ours] : nullptr;
        const Record* list = d.theirs ? &theirs[*d.theirs] : nullptr;
        // A pair stays even when our record lies outside the area, so a navaid that moved across
        // its edge still shows.
        if (!list && mine && !InArea(area, NavaidPosition(*mine), AirportOf(*mine))) continue;
        ReviewRow row;
        if (mine) row.from = NavaidPosition(*mine);
        if (list) row.to = NavaidPosition(*list);
        row.change = ChangeText(d.kind);
        row.identifier = std::string(TrimRight(View((mine ? mine : list)->identifier)));
        if (mine && list) {
            row.fields = FieldsText(d.changed);
            row.oldValues = ValuesText(*mine, d.changed);
            row.newValues = ValuesText(*list, d.changed);
            if (Has(d.changed, Field::Position)) row.moved = FormatNumber(d.movedNm, "0.00");
        } else if (list) {
            row.newValues = ValuesText(*list, kWhere);
        } else {
            row.oldValues = ValuesText(*mine, kWhere);
        }
        // A designer's own record is never touched; a removal is applied only when asked.
        row.choosable = d.kind != DifferenceKind::NotInList;
        // Removed is thus choosable but unchecked, and NotInList neither.
        row.checked = d.kind == DifferenceKind::Changed || d.kind == DifferenceKind::Added;
        rows.push_back(std::move(row));
        // Differences Unchanged, Changed, Added give two rows and shown = {1, 2}.
        shown.push_back(i);
    }
    return rows;
}

#define TRWK_REVIEW_ROWS(Record)                                                              \
    template std::vector<ReviewRow> ReviewRows(const Comparison&, const std::vector<Record>&, \
                                               const std::vector<Record>&, const NavDatArea&, \
                                               std::vector<std::size_t>&);
// The template's body is visible only here, so a record kind absent from this list would fail to
// link.
TRWK_FOR_EVERY_KIND(TRWK_REVIEW_ROWS)
#undef TRWK_REVIEW_ROWS

}  // namespace trwk
