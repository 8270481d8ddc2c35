/*
 * Trims by narrowing the view without copying, so a result lives only as long as the caller's
 * characters.
 */
#include "lib/core/fixed_text.h"

namespace trwk {

std::string_view TrimRight(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text)
{
    const auto begin = text.find_first_not_of(' ');
    // An empty or all-blank text has no first character and gives an empty view.
    return begin == std::string_view::npos ? std::string_view() : TrimRight(text.substr(begin));
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace trwk
