// The words and lookups of a navaid kind, from its description in kind_traits.h: the word
// of captions, the database extension and filter, the record size, the kind of a database
// path, and the range in NM of a stored range code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/navaid_kind.h"

namespace trwk {

// The kind word of captions, filters and messages: "ILS", "VOR", "NDB".
std::string_view KindWord(NavaidKind kind);
// The database extension: ".ils", ".vor", ".ndb".
std::string_view KindExtension(NavaidKind kind);
// The filter of the kind's database files in file dialogs: "ILS files (*.ils)", and its
// pattern "*.ils".
std::string KindFilterLabel(NavaidKind kind);
std::string KindFilterPattern(NavaidKind kind);
// The words that name every kind in trwk's options, as a list: "ils, vor or ndb".
std::string KindOptionWords();
// The length of one database record: 64, 52, 41.
std::size_t KindRecordSize(NavaidKind kind);
// The kind of a database file from its extension, in any letter case; nullopt for another one.
std::optional<NavaidKind> KindOfDatabasePath(std::string_view path);

// The unit of the kind's frequencies: "MHz", "kHz".
std::string_view KindFrequencyUnit(NavaidKind kind);
// The kind's stations carry a magnetic variation of their own (VOR).
bool KindHasMagVar(NavaidKind kind);

// The kind's navaids are localizers, with a course along a runway (ILS).
bool KindIsLocalizer(NavaidKind kind);

// Coverage radius in NM of a range code.
int RangeNm(NavaidKind kind, std::uint8_t code);

}  // namespace trwk
