/*
 * Serves a vector of AreaRow to Qt views as a read-only table. SetRows replaces the whole content
 * within a model reset, and data answers from it by column and role. The column numbers in data
 * and headerData must agree with each other and with kColumnCount, as nothing else ties them
 * together.
 */
#include "navdat/ui/area_table_model.h"

#include <QFont>

#include "shell/support/qt_text.h"

namespace trwk {

namespace {
constexpr int kColumnCount = 6;
}  // namespace

AreaTableModel::AreaTableModel(bool inKiloHertz, QObject* parent)
    : QAbstractTableModel(parent), kiloHertz(inKiloHertz)
{
    setObjectName("areaTableModel");
}

// The assignment has to stand between the two reset calls: views and proxies then drop their old
// indexes and ask for the counts again. A selection in the view does not survive this.
void AreaTableModel::SetRows(std::vector<AreaRow> newRows)
{
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

int AreaTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int AreaTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant AreaTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size())) return {};
    const AreaRow& row = rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return FromCp1252(row.identifier);
            case 1:
                return FromCp1252(row.name);
            case 2:
                return FromCp1252(row.frequency);
            case 3:
                return FromCp1252(row.latitude);
            case 4:
                return FromCp1252(row.longitude);
            case 5:
                return row.present ? QStringLiteral("Present") : QString();
        }
    }
    // Numbers are returned as numbers so that they sort by size: as texts, "1000.0" would come
    // before "415.5". In the last column, absent navaids (0) sort before present ones (1).
    if (role == Qt::UserRole) {
        switch (index.column()) {
            case 0:
                return FromCp1252(row.identifier);
            case 1:
                return FromCp1252(row.name);
            case 2:
                return row.frequencyValue;
            case 3:
                return row.latitudeDegrees;
            case 4:
                return row.longitudeDegrees;
            case 5:
                return row.present ? 1 : 0;
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == 2)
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
        case 2:
            return kiloHertz ? QStringLiteral("Frequency (kHz)")
                             : QStringLiteral("Frequency (MHz)");
        case 3:
            return QStringLiteral("Latitude");
        case 4:
            return QStringLiteral("Longitude");
        case 5:
            return QStringLiteral("In database");
    }
    return {};
}

}  // namespace trwk
