// The three kinds of navaid, one per program. What tells them apart is in kind_traits.h;
// the words and lookups by kind are in kind_words.h.
#pragma once

namespace trwk {

enum class NavaidKind { Ils, Vor, Ndb };

// Every kind, in the order of the enumeration.
inline constexpr NavaidKind kAllKinds[] = {NavaidKind::Ils, NavaidKind::Vor, NavaidKind::Ndb};

}  // namespace trwk
