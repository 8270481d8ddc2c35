// The rows of a list view as the user sees them: their texts, the current one, choosing one.
#pragma once

#include <QAbstractItemView>
#include <QStringList>

namespace trwk::testing {

inline int RowCount(const QAbstractItemView* list)
{
    return list->model()->rowCount();
}

inline QModelIndex RowAt(const QAbstractItemView* list, int row)
{
    return list->model()->index(row, 0);
}

inline QString RowText(const QAbstractItemView* list, int row)
{
    return RowAt(list, row).data().toString();
}

inline QStringList RowTexts(const QAbstractItemView* list)
{
    QStringList texts;
    for (int row = 0; row < RowCount(list); ++row) texts << RowText(list, row);
    return texts;
}

// The text of the current row; empty when there is none.
inline QString CurrentText(const QAbstractItemView* list)
{
    return list->currentIndex().data().toString();
}

// The rows whose text is exactly the one given, first to last.
inline QModelIndexList RowsOfText(const QAbstractItemView* list, const QString& text)
{
    return list->model()->match(RowAt(list, 0), Qt::DisplayRole, text, -1, Qt::MatchExactly);
}

// Makes the row current and the only one selected.
inline void SetCurrentRow(QAbstractItemView* list, int row)
{
    list->setCurrentIndex(RowAt(list, row));
}

}  // namespace trwk::testing
