// The check's findings as a list model: one row a finding, its text made when the row is
// shown, so that a list of a hundred thousand findings opens at once.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <span>
#include <vector>

#include "lib/coverage/check.h"
#include "lib/coverage/navaids.h"

namespace trwk {

// The line of a finding in the list (and its tooltip).
QString FindingText(const Finding& finding, const NavaidSet& database,
                    std::span<const NavaidSet> references);
// Conflicts and duplicates stand out in red.
bool FindingIsSerious(const Finding& finding);

class FindingsModel : public QAbstractListModel {
    Q_OBJECT

public:
    // findings, database and references must outlive the model or be replaced first.
    FindingsModel(const std::vector<Finding>& findings, const NavaidSet& database,
                  const std::vector<NavaidSet>& references, QObject* parent = nullptr);

    // The findings were computed anew: every row is dropped and read again.
    void FindingsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<Finding>& findings;
    const NavaidSet& database;
    const std::vector<NavaidSet>& references;
};

}  // namespace trwk
