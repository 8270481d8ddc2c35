// The identifier list of the database editor window: a row per record, in the list order.
#pragma once

#include <QListView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace trwk {

class EntryModel;

// A list view over the record table: each row holds a record index, and its text is read
// from the record when the row is shown, so that a row costs an int however many records
// the table holds. Rows are selected one at a time; the role Qt::UserRole of a row gives
// its record index.
class EntryList : public QListView {
    Q_OBJECT

public:
    // textOf gives the text of a record's row (its index in the table).
    EntryList(std::function<QString(int)> textOf, QWidget* parent);

    int count() const;
    int currentRow() const;
    // Makes row the current and only selected row (none when row is out of range).
    void setCurrentRow(int row);
    // The record of a row; -1 when there is no such row.
    int RecordOfRow(int row) const;
    QString TextOfRow(int row) const;
    // The first row of a record or of a text.
    std::optional<int> RowOfRecord(int recordIndex) const;
    std::optional<int> RowOfText(const QString& text) const;

    // Replaces every row by the records given, in the order given.
    void Fill(std::vector<int> records);
    // Inserts a row for a record before row (count() for the end).
    void Insert(int row, int recordIndex);
    void Remove(int row);

    // Keeps a pixel for the right and bottom lines of the frame, clear of the viewport.
    void KeepFrameLines(bool keep) { setViewportMargins(0, 0, keep ? 1 : 0, keep ? 1 : 0); }

signals:
    // The current row changed, by the user or by a call (-1: none).
    void currentRowChanged(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    EntryModel* entries = nullptr;
};

}  // namespace trwk
