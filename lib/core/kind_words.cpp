/*
 * Answers questions about a kind known only at run time from the compile-time constants of its
 * KindTraits. Most functions pass VisitKind a generic lambda that uses only the type of its
 * argument, and a value outside the enumeration aborts there. The filter texts, the option list
 * and the path lookup build on the extension.
 */
#include "lib/core/kind_words.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "lib/core/kind_traits.h"

namespace trwk {

std::string_view KindWord(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return decltype(traits)::kWord; });
}

std::string_view KindExtension(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return decltype(traits)::kExtension; });
}

std::string KindFilterLabel(NavaidKind kind)
{
    return std::string(KindWord(kind)) + " files (" + KindFilterPattern(kind) + ")";
}

std::string KindFilterPattern(NavaidKind kind)
{
    return "*" + std::string(KindExtension(kind));
}

std::string KindOptionWords()
{
    std::string list;
    for (std::size_t i = 0; i < std::size(kAllKinds); ++i) {
        // The last word is joined with " or ", the earlier ones with ", ".
        if (i > 0) list += i + 1 == std::size(kAllKinds) ? " or " : ", ";
        // Drops the extension's leading dot.
        list += KindExtension(kAllKinds[i]).substr(1);
    }
    return list;
}

std::size_t KindRecordSize(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return decltype(traits)::kRecordSize; });
}

std::optional<NavaidKind> KindOfDatabasePath(std::string_view path)
{
    // Guards the subtraction below, which would wrap around for a shorter path.
    if (path.size() < 4) return std::nullopt;
    std::string ext(path.substr(path.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (NavaidKind kind : kAllKinds)
        if (ext == KindExtension(kind)) return kind;
    return std::nullopt;
}

std::string_view KindFrequencyUnit(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return decltype(traits)::kFrequencyUnit; });
}

bool KindHasMagVar(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return decltype(traits)::kHasMagVar; });
}

bool KindIsLocalizer(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return decltype(traits)::kLocalizer; });
}

int RangeNm(NavaidKind kind, std::uint8_t code)
{
    // Each kind reads the code its own way: 16 is 27 NM for an ILS but 16 NM for a VOR.
    return VisitKind(kind, [code](auto traits) { return decltype(traits)::RangeNm(code); });
}

}  // namespace trwk
