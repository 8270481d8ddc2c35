#include "shell/support/list_order.h"

#include <unicode/ucol.h>

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>

namespace trwk {

namespace {

QLocale CollationLocale()
{
    const QLocale user;
    if (user.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return user;
}

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CloseCollator>;

const UChar* Utf16(QStringView text)
{
    static_assert(sizeof(UChar) == sizeof(QChar));
    return reinterpret_cast<const UChar*>(text.utf16());
}

// The user's collation without regard to case. The ICU collator is set up as QCollator sets
// up its own for a case-insensitive comparison (normalization on, secondary strength, digits
// one by one, punctuation counted), so that the order is the one Qt gives; its sort keys
// come as bytes, one buffer for many.
class Collation {
public:
    explicit Collation(const QLocale& locale) : locale_(locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray name = locale.bcp47Name().replace('-', '_').toLatin1();
        collator.reset(ucol_open(name.constData(), &status));
        if (U_FAILURE(status)) {
            // The root collation, the common order of every language.
            status = U_ZERO_ERROR;
            collator.reset(ucol_open("", &status));
        }
        if (U_FAILURE(status)) qFatal("no collation data (ICU error %d)", int(status));
        Set(UCOL_NORMALIZATION_MODE, UCOL_ON);
        Set(UCOL_STRENGTH, UCOL_SECONDARY);
        Set(UCOL_NUMERIC_COLLATION, UCOL_OFF);
        Set(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE);
    }
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    const QLocale& Locale() const { return locale_; }

    int Compare(QStringView a, QStringView b) const
    {
        // As QCollator compares: the empty text before every other, even one whose
        // characters all count for nothing.
        if (a.isEmpty() || b.isEmpty()) return int(!a.isEmpty()) - int(!b.isEmpty());
        return ucol_strcoll(collator.get(), Utf16(a), static_cast<std::int32_t>(a.size()), Utf16(b),
                            static_cast<std::int32_t>(b.size()));
    }

    // Appends the text's sort key to the buffer, ending in a zero byte (the only one in it):
    // keys compare as their texts do, byte by byte.
    void AppendKey(QStringView text, std::vector<char>& keys) const
    {
        const std::size_t at = keys.size();
        // Room for a short text's key, enough most of the time.
        std::size_t room = 16 + 4 * static_cast<std::size_t>(text.size());
        for (;;) {
            keys.resize(at + room);
            const std::int32_t length = ucol_getSortKey(
                collator.get(), Utf16(text), static_cast<std::int32_t>(text.size()),
                reinterpret_cast<std::uint8_t*>(keys.data() + at), static_cast<std::int32_t>(room));
            const auto needed = static_cast<std::size_t>(std::max(length, 1));
            if (needed <= room) {
                keys.resize(at + needed);
                keys.back() = '\0';
                return;
            }
            room = needed;
        }
    }

private:
    void Set(UColAttribute attribute, UColAttributeValue value)
    {
        UErrorCode status = U_ZERO_ERROR;
        ucol_setAttribute(collator.get(), attribute, value, &status);
    }

    QLocale locale_;
    CollatorHandle collator;
};

// One collation for every comparison, made again when the user's locale changes.
const Collation& ListCollation()
{
    static std::optional<Collation> collation;
    const QLocale wanted = CollationLocale();
    if (!collation || collation->Locale() != wanted) collation.emplace(wanted);
    return *collation;
}

// The texts' collation keys, one after another in one buffer, and the texts' positions
// sorted by them (stable).
class KeyedSort {
public:
    KeyedSort(std::size_t count, const std::function<QString(std::size_t)>& textOf)
    {
        const Collation& collation = ListCollation();
        std::vector<std::size_t> starts;
        starts.reserve(count);
        buffer.reserve(count * 16);
        for (std::size_t i = 0; i < count; ++i) {
            starts.push_back(buffer.size());
            collation.AppendKey(textOf(i), buffer);
        }
        keys.reserve(count);
        for (const std::size_t start : starts) keys.push_back(buffer.data() + start);
        order.resize(count);
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return Less(a, b); });
    }

    std::vector<std::uint32_t>& Order() { return order; }
    bool Less(std::uint32_t a, std::uint32_t b) const { return std::strcmp(keys[a], keys[b]) < 0; }

private:
    std::vector<char> buffer;
    // keys[i]: the key of text i, in the buffer.
    std::vector<const char*> keys;
    std::vector<std::uint32_t> order;
};

}  // namespace

bool ListTextLess(const QString& a, const QString& b)
{
    return ListCollation().Compare(a, b) < 0;
}

std::vector<std::uint32_t> ListTextOrder(std::size_t count,
                                         const std::function<QString(std::size_t)>& textOf)
{
    return std::move(KeyedSort(count, textOf).Order());
}

std::vector<std::uint32_t> ListTextOrder(const std::vector<QString>& texts)
{
    return ListTextOrder(texts.size(), [&texts](std::size_t i) { return texts[i]; });
}

std::vector<std::uint32_t> ListTextRanks(const std::vector<QString>& texts)
{
    KeyedSort sorted(texts.size(), [&texts](std::size_t i) { return texts[i]; });
    const std::vector<std::uint32_t>& order = sorted.Order();
    std::vector<std::uint32_t> ranks(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && sorted.Less(order[i - 1], order[i])) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

void SortListEntries(std::vector<std::pair<QString, int>>& entries)
{
    const std::vector<std::uint32_t> order =
        ListTextOrder(entries.size(), [&entries](std::size_t i) { return entries[i].first; });
    std::vector<std::pair<QString, int>> sorted;
    sorted.reserve(entries.size());
    for (const std::uint32_t place : order) sorted.push_back(std::move(entries[place]));
    entries = std::move(sorted);
}

}  // namespace trwk
