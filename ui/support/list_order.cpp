#include "ui/support/list_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>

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

std::vector<std::uint32_t> ListTextRanks(const std::vector<QString>& texts)
{
    const QCollator& collator = ListCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts) keys.push_back(collator.sortKey(text));
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&keys](std::uint32_t a, std::uint32_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    std::vector<std::uint32_t> ranks(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[order[i - 1]].compare(keys[order[i]]) < 0) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

void SortListEntries(std::vector<std::pair<QString, int>>& entries)
{
    std::vector<QString> texts;
    texts.reserve(entries.size());
    for (const auto& entry : entries) texts.push_back(entry.first);
    const std::vector<std::uint32_t> ranks = ListTextRanks(texts);
    std::vector<std::pair<std::uint32_t, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order.emplace_back(ranks[i], i);
    // Equal ranks keep the order given: the positions break the tie.
    std::sort(order.begin(), order.end());
    std::vector<std::pair<QString, int>> sorted;
    sorted.reserve(entries.size());
    for (const auto& place : order) sorted.push_back(std::move(entries[place.second]));
    entries = std::move(sorted);
}

}  // namespace trwk
