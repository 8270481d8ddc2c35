/*
 * Holds the review's rows as ready QStrings and serves them to a table view, with a check box in
 * the first column. SetRows replaces all rows within a model reset, while setData and ChooseAll
 * change the checks and emit both dataChanged, for the view, and choiceChanged. A row that isn't
 * choosable is never checked: each place that writes the flag keeps this rule, so Chosen and
 * ChosenCount read it without a further test. Chosen follows the order of the rows given to
 * SetRows.
 */
#include "ui/import/review_table_model.h"

#include <algorithm>

#include "ui/support/qt_text.h"

namespace trwk {

namespace {
constexpr int kChangeColumn = 0;
constexpr int kMovedColumn = 5;
}  // namespace

ReviewTableModel::ReviewTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    setObjectName("reviewTableModel");
}

void ReviewTableModel::SetRows(const std::vector<ReviewRow>& differences)
{
    // The reset makes the view drop its old indexes and selection. choiceChanged isn't emitted
    // here, so a caller that shows the count must read it again after SetRows.
    beginResetModel();
    rows.clear();
    rows.reserve(differences.size());
    // The order of the six texts is the column order: data indexes them by column, and headerData,
    // the tooltips of columns 3 and 4 and kMovedColumn rely on the same places.
    for (const ReviewRow& d : differences)
        rows.push_back({{FromCp1252(d.change), FromCp1252(d.identifier), FromCp1252(d.fields),
                         FromCp1252(d.oldValues), FromCp1252(d.newValues), FromCp1252(d.moved)},
                        d.choosable,
                        d.choosable && d.checked});
    endResetModel();
}

std::vector<bool> ReviewTableModel::Chosen() const
{
    std::vector<bool> chosen;
    chosen.reserve(rows.size());
    for (const Row& r : rows) chosen.push_back(r.checked);
    return chosen;
}

std::size_t ReviewTableModel::ChosenCount() const
{
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.checked; }));
}

void ReviewTableModel::ChooseAll(bool chosen)
{
    for (Row& r : rows) r.checked = r.choosable && chosen;
    // Without rows the last index would be row -1, which is invalid, so dataChanged is left out.
    if (!rows.empty())
        emit dataChanged(index(0, kChangeColumn),
                         index(static_cast<int>(rows.size()) - 1, kChangeColumn),
                         {Qt::CheckStateRole});
    emit choiceChanged();
}

int ReviewTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets zero.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ReviewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ReviewTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size())) return {};
    const Row& row = rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return row.texts[static_cast<std::size_t>(index.column())];
        case Qt::ToolTipRole:
            // The values whole, where the column is narrower than they are.
            if (index.column() == 3 || index.column() == 4)
                return row.texts[static_cast<std::size_t>(index.column())];
            return {};
        case Qt::CheckStateRole:
            // An empty variant makes the view draw no box at all, unlike Unchecked, which draws an
            // empty one.
            if (index.column() != kChangeColumn || !row.choosable) return {};
            return row.checked ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (index.column() == kMovedColumn)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

bool ReviewTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != kChangeColumn ||
        index.row() >= static_cast<int>(rows.size()))
        return false;
    Row& row = rows[static_cast<std::size_t>(index.row())];
    // flags already withholds the check box, but setData can be called directly, so the rule is
    // enforced here too.
    if (!row.choosable) return false;
    row.checked = value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit choiceChanged();
    return true;
}

Qt::ItemFlags ReviewTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kChangeColumn &&
        index.row() < static_cast<int>(rows.size()) &&
        rows[static_cast<std::size_t>(index.row())].choosable)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ReviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1, so row 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case 0:
            return QStringLiteral("Change");
        case 1:
            return QStringLiteral("Identifier");
        case 2:
            return QStringLiteral("Fields");
        case 3:
            return QStringLiteral("In the database");
        case 4:
            return QStringLiteral("In the list");
        case kMovedColumn:
            return QStringLiteral("Moved (NM)");
    }
    return {};
}

}  // namespace trwk
