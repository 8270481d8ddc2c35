// The three kinds of navaid, one per program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trwk {

enum class NavaidKind { Ils, Vor, Ndb };

// Every kind, in the order of the enumeration.
inline constexpr NavaidKind kAllKinds[] = {NavaidKind::Ils, NavaidKind::Vor, NavaidKind::Ndb};

// The kind word of captions, filters and messages: "ILS", "VOR", "NDB".
std::string_view KindWord(NavaidKind kind);
// The database extension: ".ils", ".vor", ".ndb".
std::string_view KindExtension(NavaidKind kind);
// The filter of the kind's database files in file dialogs: "ILS files (*.ils)", and its
// pattern "*.ils".
std::string KindFilterLabel(NavaidKind kind);
std::string KindFilterPattern(NavaidKind kind);
// The length of one database record: 64, 52, 41.
std::size_t KindRecordSize(NavaidKind kind);
// The kind of a database file from its extension, in any letter case; nullopt for another one.
std::optional<NavaidKind> KindOfDatabasePath(std::string_view path);

}  // namespace trwk
