/*
 * Holds the rows of a whole list once and shows a sorted choice of them. SetNavaids fills rows,
 * SetArea puts the chosen indexes into fileOrder, and SortShown copies them into shown in the sort
 * order; data() goes from a table row through shown to rows. SetNavaids must come first, because
 * flags and area refer to its rows by index and are dropped with them.
 */
#include "ui/import/area_table_model.h"

#include <algorithm>
#include <string>

#include "ui/support/list_order.h"
#include "ui/support/qt_text.h"

namespace trwk {

namespace {
// Columns 0 to 5 are also indexes into Row::texts, so these numbers must match the order in which
// SetNavaids fills it.
constexpr int kTypeColumn = 2;
constexpr int kFrequencyColumn = 3;
constexpr int kLatitudeColumn = 4;
constexpr int kLongitudeColumn = 5;
// This column has no text in a row; its cells come from the flags in present.
constexpr int kPresentColumn = 6;
}  // namespace

AreaTableModel::AreaTableModel(std::string_view frequencyUnit, const char* typeColumnLabel,
                               QObject* parent)
    : QAbstractTableModel(parent),
      frequencyLabel(FromUtf8("Frequency (" + std::string(frequencyUnit) + ")")),
      typeLabel(typeColumnLabel)
{
    setObjectName("areaTableModel");
}

void AreaTableModel::SetNavaids(const std::vector<AreaRow>& navaids)
{
    beginResetModel();
    rows.clear();
    rows.reserve(navaids.size());
    for (const AreaRow& r : navaids)
        rows.push_back({{FromCp1252(r.identifier), FromCp1252(r.name), FromCp1252(r.type),
                         FromCp1252(r.frequency), FromCp1252(r.latitude), FromCp1252(r.longitude)},
                        r.frequencyValue,
                        r.latitudeDegrees,
                        r.longitudeDegrees});
    present.clear();
    fileOrder.clear();
    shown.clear();
    // TextRanks knows finished ranks by their length alone: a new list of equal length would
    // otherwise be sorted by the old ranks.
    for (auto& r : ranks) r.clear();
    endResetModel();
}

void AreaTableModel::SetPresent(std::vector<bool> flags)
{
    present = std::move(flags);
    // Missing flags count as false, so present has an element for each row whatever was passed in.
    present.resize(rows.size(), false);
    // Sorted by this column, new flags can move rows and the whole view is reset. Otherwise the
    // order stands, and repainting the one column keeps selection and scroll position.
    if (sortColumn == kPresentColumn) {
        beginResetModel();
        SortShown();
        endResetModel();
    } else if (!shown.empty()) {
        emit dataChanged(index(0, kPresentColumn),
                         index(static_cast<int>(shown.size()) - 1, kPresentColumn));
    }
}

void AreaTableModel::SetArea(const std::vector<std::size_t>& selected)
{
    // Compared with fileOrder, not shown, because selected comes in file order too.
    if (std::equal(selected.begin(), selected.end(), fileOrder.begin(), fileOrder.end())) return;
    beginResetModel();
    fileOrder.assign(selected.begin(), selected.end());
    SortShown();
    endResetModel();
}

std::size_t AreaTableModel::PresentCount() const
{
    if (present.empty()) return 0;
    return static_cast<std::size_t>(
        std::count_if(fileOrder.begin(), fileOrder.end(),
                      [this](std::uint32_t i) { return static_cast<bool>(present[i]); }));
}

int AreaTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown.size());
}

int AreaTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant AreaTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(shown.size())) return {};
    const std::uint32_t navaid = shown[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        // Answered before the texts are indexed: there are six of them, and column 6 would lie
        // past their end.
        if (index.column() == kPresentColumn)
            return !present.empty() && present[navaid] ? QStringLiteral("Present") : QString();
        return rows[navaid].texts[static_cast<std::size_t>(index.column())];
    }
    if (role == Qt::TextAlignmentRole && index.column() == kFrequencyColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant AreaTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case 0:
            return QStringLiteral("Identifier");
        case 1:
            return QStringLiteral("Name");
        case kTypeColumn:
            return typeLabel;
        case kFrequencyColumn:
            return frequencyLabel;
        case kLatitudeColumn:
            return QStringLiteral("Latitude");
        case kLongitudeColumn:
            return QStringLiteral("Longitude");
        case kPresentColumn:
            return QStringLiteral("In database");
    }
    return {};
}

// Follows Qt's layout change steps so that selection and current row survive. If shown is {4, 7,
// 2} and row 1 is current, navaid 7 is noted; after a sort to {2, 4, 7}, rowOf[7] is 2 and the
// index moves to row 2.
void AreaTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumnCount) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal above, since a view may make persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> navaidsBefore;
    navaidsBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before)
        navaidsBefore.push_back(shown[static_cast<std::size_t>(i.row())]);
    sortColumn = column;
    sortOrder = order;
    SortShown();
    // Where each navaid went: a selected or current row follows its navaid.
    std::vector<int> rowOf(rows.size(), -1);
    for (std::size_t r = 0; r < shown.size(); ++r) rowOf[shown[r]] = static_cast<int>(r);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(
            index(rowOf[navaidsBefore[static_cast<std::size_t>(i)]], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Makes the ranks of one text column on first use, so that later sorts compare integers instead of
// texts. The reference points into ranks and holds until SetNavaids clears them.
const std::vector<std::uint32_t>& AreaTableModel::TextRanks(int column)
{
    std::vector<std::uint32_t>& rank = ranks[static_cast<std::size_t>(column)];
    if (rank.size() == rows.size()) return rank;
    std::vector<QString> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) texts.push_back(row.texts[static_cast<std::size_t>(column)]);
    rank = ListTextRanks(texts);
    return rank;
}

void AreaTableModel::SortShown()
{
    // Starts again from file order; sorting the previous result would leave ties in the order of
    // the last column.
    shown = fileOrder;
    const bool descending = sortOrder == Qt::DescendingOrder;
    // Each column gives a key; ties stay in file order, whatever the direction.
    const auto sortBy = [&](auto key) {
        // Descending swaps the operands rather than reversing the result. For navaids 0, 1, 2 at
        // 110, 109, 110 the ascending order is 1, 0, 2 and the descending one 0, 2, 1: the equal
        // pair keeps its order.
        std::stable_sort(shown.begin(), shown.end(), [&](std::uint32_t a, std::uint32_t b) {
            return descending ? key(b) < key(a) : key(a) < key(b);
        });
    };
    switch (sortColumn) {
        case kFrequencyColumn:
            sortBy([this](std::uint32_t i) { return rows[i].frequency; });
            break;
        case kLatitudeColumn:
            sortBy([this](std::uint32_t i) { return rows[i].latitude; });
            break;
        case kLongitudeColumn:
            sortBy([this](std::uint32_t i) { return rows[i].longitude; });
            break;
        case kPresentColumn:
            // False sorts before true, so ascending puts the absent navaids first.
            sortBy([this](std::uint32_t i) { return !present.empty() && present[i]; });
            break;
        default: {
            const std::vector<std::uint32_t>& rank = TextRanks(sortColumn);
            sortBy([&rank](std::uint32_t i) { return rank[i]; });
            break;
        }
    }
}

}  // namespace trwk
