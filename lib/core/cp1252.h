// Windows-1252, the single-byte code page of every stored text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trwk {

// Appends the UTF-8 bytes of one Unicode code point (at most 10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);
// UTF-8 of Windows-1252 bytes. The five bytes the code page leaves undefined
// (81 8D 8F 90 9D) map to the C1 control characters of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);
// True when the bytes are well-formed UTF-8 (no truncated or overlong sequence, no
// surrogate, nothing above 10FFFF). An empty text is.
bool IsValidUtf8(std::string_view bytes);
// Windows-1252 bytes of a UTF-8 text; nullopt when a character has no byte (or the UTF-8
// is malformed).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
// Upper case of Windows-1252 bytes (a-z, the accented letters, and the few others that
// have an upper-case letter in the code page).
std::string UpperCase1252(std::string_view bytes);
// Upper case of a UTF-8 text, for file names in messages: letters of Windows-1252 are
// raised, every other character is kept.
std::string UpperCaseUtf8(std::string_view utf8);

}  // namespace trwk
