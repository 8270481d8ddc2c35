/*
 * Shows a list whose rows are bare record indices, and turns an index into text through a callback
 * when the text is wanted. The view creates one model, is its Qt parent, and passes lookups and
 * changes on to it; the model's vector is the single store of rows. Selection goes the other way:
 * Qt's selection model reports a new current row to currentChanged, which sends it on as
 * currentRowChanged. The callback and whatever it reads must therefore stay usable as long as the
 * list does.
 */
#include "ui/editor/entry_list.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <utility>

namespace trwk {

// The rows of the list: the record index of each, its text asked for when shown.
class EntryModel : public QAbstractListModel {
public:
    EntryModel(std::function<QString(int)> textOfRecord, QObject* parent)
        : QAbstractListModel(parent), textOf(std::move(textOfRecord))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent is itself a row, and rows of a flat list have no children.
        return parent.isValid() ? 0 : static_cast<int>(records.size());
    }
    // The index of every row is asked for whenever the view lays its rows out: made at once,
    // without asking for the number of rows and columns again.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        // Row -1 or a row past the end yields the invalid index, which setCurrentRow relies on to
        // mean no current row.
        const bool valid =
            !parent.isValid() && column == 0 && row >= 0 && row < static_cast<int>(records.size());
        return valid ? createIndex(row, column) : QModelIndex();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int record = RecordOfRow(index.row());
        if (!index.isValid() || record < 0) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return textOf(record);
        if (role == Qt::UserRole) return record;
        return {};
    }

    int RecordOfRow(int row) const
    {
        // The range test comes before the cast, because -1 as std::size_t would be a huge
        // position.
        return row >= 0 && row < rowCount() ? records[static_cast<std::size_t>(row)] : -1;
    }
    QString TextOfRow(int row) const
    {
        const int record = RecordOfRow(row);
        return record < 0 ? QString() : textOf(record);
    }

    void Fill(std::vector<int> rows)
    {
        // A reset makes Qt drop the selection and current row without signals, so
        // currentRowChanged does not report a refill.
        beginResetModel();
        records = std::move(rows);
        endResetModel();
    }
    void Insert(int row, int recordIndex)
    {
        // First and last row are inclusive, hence the same number twice. With three rows, row may
        // be 0 to 3, and 3 appends.
        beginInsertRows(QModelIndex(), row, row);
        records.insert(records.begin() + row, recordIndex);
        endInsertRows();
    }
    void Remove(int row)
    {
        // When the current row is removed, Qt moves on during this call, while the vector is still
        // whole. With row 2 of five current, currentRowChanged says 3, yet currentRow() is 2
        // afterwards.
        beginRemoveRows(QModelIndex(), row, row);
        records.erase(records.begin() + row);
        endRemoveRows();
    }

    const std::vector<int>& Records() const { return records; }

private:
    std::function<QString(int)> textOf;
    std::vector<int> records;
};

EntryList::EntryList(std::function<QString(int)> textOf, QWidget* parent)
    : QListView(parent), entries(new EntryModel(std::move(textOf), this))
{
    setModel(entries);
}

int EntryList::count() const
{
    return entries->rowCount();
}

int EntryList::currentRow() const
{
    // An invalid index has row -1, so no current row gives -1.
    return currentIndex().row();
}

// Setting the row that is already current does nothing and sends no signal.
void EntryList::setCurrentRow(int row)
{
    // As a single-selection list selects: the current row alone.
    selectionModel()->setCurrentIndex(entries->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

int EntryList::RecordOfRow(int row) const
{
    return entries->RecordOfRow(row);
}

QString EntryList::TextOfRow(int row) const
{
    return entries->TextOfRow(row);
}

std::optional<int> EntryList::RowOfRecord(int recordIndex) const
{
    const std::vector<int>& records = entries->Records();
    for (std::size_t row = 0; row < records.size(); ++row)
        if (records[row] == recordIndex) return static_cast<int>(row);
    return std::nullopt;
}

// The comparison is exact, and the callback runs for each row up to the first match.
std::optional<int> EntryList::RowOfText(const QString& text) const
{
    for (int row = 0, rows = count(); row < rows; ++row)
        if (TextOfRow(row) == text) return row;
    return std::nullopt;
}

void EntryList::Fill(std::vector<int> records)
{
    entries->Fill(std::move(records));
}

void EntryList::Insert(int row, int recordIndex)
{
    entries->Insert(row, recordIndex);
}

void EntryList::Remove(int row)
{
    entries->Remove(row);
}

void EntryList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class goes first, so that the view has handled the change before listeners hear of
    // it.
    QListView::currentChanged(current, previous);
    emit currentRowChanged(current.row());
}

}  // namespace trwk
