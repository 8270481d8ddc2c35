/*
 * Gives the word, extension and record length of a navaid kind, and finds the kind from a path by
 * comparing its ending with KindExtension's results.
 */
#include "core/navaid_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace trwk {

std::string_view KindWord(NavaidKind kind)
{
    switch (kind) {
    case NavaidKind::Ils: return "ILS";
    case NavaidKind::Vor: return "VOR";
    case NavaidKind::Ndb: return "NDB";
    }
    return "";
}

std::string_view KindExtension(NavaidKind kind)
{
    switch (kind) {
    case NavaidKind::Ils: return ".ils";
    case NavaidKind::Vor: return ".vor";
    case NavaidKind::Ndb: return ".ndb";
    }
    return "";
}

// Must agree with kSize of the record types.
std::size_t KindRecordSize(NavaidKind kind)
{
    switch (kind) {
    case NavaidKind::Ils: return 64;
    case NavaidKind::Vor: return 52;
    case NavaidKind::Ndb: return 41;
    }
    return 0;
}

std::optional<NavaidKind> KindOfDatabasePath(std::string_view path)
{
    // Without this, size() - 4 would wrap and substr would throw.
    if (path.size() < 4)
        return std::nullopt;
    std::string ext(path.substr(path.size() - 4));
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (NavaidKind kind : {NavaidKind::Ils, NavaidKind::Vor, NavaidKind::Ndb})
        if (ext == KindExtension(kind))
            return kind;
    return std::nullopt;
}

}  // namespace trwk
