#include "ui/support/list_order.h"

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

// A text of at most eight characters of Latin-1 that collation counts (no control character,
// no soft hyphen) as a number: the characters' codes from the most significant byte down, small
// letters a to z raised, so that the numbers sort as the texts' codes do and a text before the
// longer ones it begins.
std::optional<std::uint64_t> CodeNumber(QStringView text)
{
    constexpr qsizetype kBytes = 8;
    if (text.size() > kBytes) return std::nullopt;
    std::uint64_t number = 0;
    for (qsizetype k = 0; k < kBytes; ++k) {
        char16_t code = 0;
        if (k < text.size()) {
            code = text[k].unicode();
            if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xAD || code > 0xFF)
                return std::nullopt;
            if (code >= u'a' && code <= u'z') code = static_cast<char16_t>(code - (u'a' - u'A'));
        }
        number = number << 8 | code;
    }
    return number;
}

// The texts' positions in the list order (a stable sort by the collation).
class ListSort {
public:
    ListSort(std::size_t count, const std::function<QString(std::size_t)>& textOf)
        : collation(ListCollation())
    {
        // The texts one after another in one buffer: a text of its own each would cost more
        // than its sort.
        starts.reserve(count + 1);
        characters.reserve(count * 8);
        for (std::size_t i = 0; i < count; ++i) {
            starts.push_back(characters.size());
            const QString text = textOf(i);
            characters.insert(characters.end(), text.utf16(), text.utf16() + text.size());
        }
        starts.push_back(characters.size());
        if (!SortByCodes()) SortByKeys();
    }

    std::vector<std::uint32_t>& Order() { return order; }
    // Texts a and b, a before b in the order, are equal in it.
    bool Tied(std::uint32_t a, std::uint32_t b) const
    {
        return keys.empty() ? collation.Compare(Text(a), Text(b)) == 0
                            : std::strcmp(keys[a], keys[b]) == 0;
    }

private:
    std::size_t Count() const { return starts.size() - 1; }
    QStringView Text(std::size_t i) const
    {
        return {characters.data() + starts[i], static_cast<qsizetype>(starts[i + 1] - starts[i])};
    }

    // Lists of identifiers (capitals and digits) mostly sort by collation as by their codes:
    // sorted so, the order is proved with a comparison of each text with the next (an order is
    // sorted when every two neighbours are, and texts equal by collation must keep the order
    // given), for far less than a sort key each. False, and nothing sorted, when the texts do
    // not all have a code number or the order of the codes is not the collation's.
    bool SortByCodes()
    {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> numbered;
        numbered.reserve(Count());
        for (std::size_t i = 0; i < Count(); ++i) {
            const std::optional<std::uint64_t> number = CodeNumber(Text(i));
            if (!number) return false;
            numbered.emplace_back(*number, static_cast<std::uint32_t>(i));
        }
        // Equal numbers keep the order given: the positions break the tie.
        std::sort(numbered.begin(), numbered.end());
        for (std::size_t k = 1; k < numbered.size(); ++k) {
            const std::uint32_t before = numbered[k - 1].second, after = numbered[k].second;
            const int comparison = collation.Compare(Text(before), Text(after));
            if (comparison > 0 || (comparison == 0 && before > after)) return false;
        }
        order.reserve(numbered.size());
        for (const auto& entry : numbered) order.push_back(entry.second);
        return true;
    }

    // The texts' collation keys one after another in one buffer, the positions sorted by them.
    void SortByKeys()
    {
        std::vector<std::size_t> keyStarts;
        keyStarts.reserve(Count());
        buffer.reserve(Count() * 16);
        for (std::size_t i = 0; i < Count(); ++i) {
            keyStarts.push_back(buffer.size());
            collation.AppendKey(Text(i), buffer);
        }
        keys.reserve(Count());
        for (const std::size_t start : keyStarts) keys.push_back(buffer.data() + start);
        order.resize(Count());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            return std::strcmp(keys[a], keys[b]) < 0;
        });
    }

    const Collation& collation;
    // Text i: characters[starts[i]] to characters[starts[i + 1]].
    std::vector<char16_t> characters;
    std::vector<std::size_t> starts;
    std::vector<char> buffer;
    // keys[i]: the key of text i, in the buffer (none when the codes gave the order).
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
    return std::move(ListSort(count, textOf).Order());
}

std::vector<std::uint32_t> ListTextOrder(const std::vector<QString>& texts)
{
    return ListTextOrder(texts.size(), [&texts](std::size_t i) { return texts[i]; });
}

std::vector<std::uint32_t> ListTextRanks(const std::vector<QString>& texts)
{
    ListSort sorted(texts.size(), [&texts](std::size_t i) { return texts[i]; });
    const std::vector<std::uint32_t>& order = sorted.Order();
    std::vector<std::uint32_t> ranks(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && !sorted.Tied(order[i - 1], order[i])) ++rank;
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
