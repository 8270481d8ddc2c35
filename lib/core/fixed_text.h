// Fixed-length texts of the records: Windows-1252 bytes, left-aligned, padded with blanks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace trwk {

template <std::size_t N>
using FixedText = std::array<char, N>;

// The text padded with blanks, or cut, to N characters.
template <std::size_t N>
FixedText<N> MakeFixedText(std::string_view text)
{
    FixedText<N> out;
    out.fill(' ');
    std::copy_n(text.begin(), std::min(N, text.size()), out.begin());
    return out;
}

template <std::size_t N>
std::string_view View(const FixedText<N>& text)
{
    return std::string_view(text.data(), N);
}

// Without trailing blanks.
std::string_view TrimRight(std::string_view text);
// Without leading and trailing blanks.
std::string_view Trim(std::string_view text);
// True when every character is a blank (an empty text included).
bool IsBlank(std::string_view text);

}  // namespace trwk
