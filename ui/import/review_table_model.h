// The review table of the import window's Update mode: one row per difference between a
// database and a list, each with a check box that chooses it for Apply. The texts are made
// once when the differences are set; the view asks for nothing but them.
#pragma once

#include <QAbstractTableModel>
#include <array>
#include <vector>

#include "ui/import/review_rows.h"

namespace trwk {

class ReviewTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Change (with the check box), Identifier, Fields, Old, New, Moved (NM).
    static constexpr int kColumnCount = 6;

    explicit ReviewTableModel(QObject* parent);

    // The rows of a comparison, in the order given; the view is told of the change once.
    void SetRows(const std::vector<ReviewRow>& rows);
    // For each row, whether it is chosen for Apply.
    std::vector<bool> Chosen() const;
    std::size_t ChosenCount() const;
    // Checks or unchecks every choosable row.
    void ChooseAll(bool chosen);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // A row was checked or unchecked.
    void choiceChanged();

private:
    struct Row {
        std::array<QString, kColumnCount> texts;
        bool choosable = true;
        bool checked = true;
    };
    std::vector<Row> rows;
};

}  // namespace trwk
