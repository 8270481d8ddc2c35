// The table of the import window: the rows of an area, shown as they are.
#pragma once

#include <QAbstractTableModel>

#include "navdat/ui/area_rows.h"

namespace trwk {

class AreaTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Identifier, Name, Frequency (MHz or kHz), Latitude, Longitude, Present. Qt::UserRole
    // gives what a column sorts by: the text for the identifier and the name, the number for
    // the others.
    AreaTableModel(bool kiloHertz, QObject* parent);

    // Shows rows (taken over); the view is told of the whole change at once.
    void SetRows(std::vector<AreaRow> rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool kiloHertz;
    std::vector<AreaRow> rows;
};

}  // namespace trwk
