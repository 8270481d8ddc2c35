// The table of the import window: the navaids of an area, out of the rows of every navaid
// of the list, made once. A change of the area only chooses other rows and sorts them, so
// that the table follows each keystroke at once, even for an area holding the whole world.
#pragma once

#include <QAbstractTableModel>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/import/area_rows.h"

namespace trwk {

class AreaTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Identifier, Name, Type, Frequency (MHz or kHz), Latitude, Longitude, In database.
    static constexpr int kColumnCount = 7;

    // typeLabel heads the type column ("Type", or "Class" for beacons).
    // frequencyUnit heads the frequency column: "Frequency (MHz)".
    AreaTableModel(std::string_view frequencyUnit, const char* typeLabel, QObject* parent);

    // The navaids of a list, in file order; the table shows none of them until SetArea.
    void SetNavaids(const std::vector<AreaRow>& rows);
    // For each navaid, whether the database holds it (empty: none is marked).
    void SetPresent(std::vector<bool> present);
    // Shows the navaids of the indexes (in file order), sorted by the sort column. The view
    // is told of the change once, and not at all when the area holds the same navaids.
    void SetArea(const std::vector<std::size_t>& selected);
    // How many of the navaids shown the database holds.
    std::size_t PresentCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Texts alphabetically without regard to case, by the user's collation; numbers by value;
    // navaids that are equal in the column in file order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row {
        std::array<QString, 6> texts;  // the first six columns
        double frequency = 0;
        double latitude = 0;
        double longitude = 0;
    };
    // The order of the text column among all navaids, made when it is first sorted by.
    const std::vector<std::uint32_t>& TextRanks(int column);
    void SortShown();

    QString frequencyLabel;
    QString typeLabel;
    std::vector<Row> rows;
    std::vector<bool> present;
    std::vector<std::uint32_t> fileOrder;  // the navaids of the area
    std::vector<std::uint32_t> shown;      // the same, in the sort order
    std::array<std::vector<std::uint32_t>, kColumnCount> ranks;
    int sortColumn = 0;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};

}  // namespace trwk
