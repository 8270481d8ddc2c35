#include "shell/support/list_order.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace trwk {

namespace {

QLocale CollationLocale()
{
    const QLocale user;
    if (user.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return user;
}

// One collator for every comparison of a sort, made again when the user's locale changes.
const QCollator& ListCollator()
{
    static QLocale madeFor = CollationLocale();
    static QCollator collator = [] {
        QCollator made(madeFor);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    const QLocale wanted = CollationLocale();
    if (wanted != madeFor) {
        madeFor = wanted;
        collator.setLocale(wanted);
    }
    return collator;
}

}  // namespace

bool ListTextLess(const QString& a, const QString& b)
{
    return ListCollator().compare(a, b) < 0;
}

void SortListEntries(std::vector<std::pair<QString, int>>& entries)
{
    const QCollator& collator = ListCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) keys.push_back(collator.sortKey(entry.first));
    // The positions are sorted, so that the keys never move.
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    std::vector<std::pair<QString, int>> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

}  // namespace trwk
