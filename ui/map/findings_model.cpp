/*
 * Shows a check's findings as a flat list without copying them: the model keeps references to the
 * caller's data and describes a finding each time a view asks for its text. Whoever changes the
 * findings must call FindingsChanged afterwards, or the view keeps a stale row count.
 */
#include "ui/map/findings_model.h"

#include <QColor>

#include "ui/support/qt_text.h"

namespace trwk {

namespace {

const QColor kSeriousText(200, 0, 0);

}  // namespace

QString FindingText(const Finding& finding, const NavaidSet& database,
                    std::span<const NavaidSet> references)
{
    return FromUtf8(DescribeFinding(finding, database, references));
}

bool FindingIsSerious(const Finding& finding)
{
    return IsSameFrequency(finding.kind);
}

FindingsModel::FindingsModel(const std::vector<Finding>& shownFindings, const NavaidSet& checked,
                             const std::vector<NavaidSet>& against, QObject* parent)
    : QAbstractListModel(parent), findings(shownFindings), database(checked), references(against)
{
}

void FindingsModel::FindingsChanged()
{
    // The reset encloses no work because the model caches nothing; rowCount and data read the
    // referenced vectors afresh.
    beginResetModel();
    endResetModel();
}

int FindingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(findings.size());
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= findings.size())
        return {};
    const Finding& finding = findings[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return FindingText(finding, database, references);
        case Qt::ForegroundRole:
            // Other findings return an empty variant, which leaves the view its usual text colour.
            if (FindingIsSerious(finding)) return kSeriousText;
            return {};
        default:
            return {};
    }
}

}  // namespace trwk
