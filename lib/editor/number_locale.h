// The user's decimal separator, as the text forms need it.
#pragma once

#include <string>

namespace trwk {

// Read once at start-up from the user's locale; an empty separator counts as ".". Every
// number text the programs show or accept writes its decimal point as "." whatever it is.
struct NumberLocale {
    std::string decimalSeparator;
};

}  // namespace trwk
