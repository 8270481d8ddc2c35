// Conversions between the programs' texts and QString.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace trwk {

// A Windows-1252 text of a record.
QString FromCp1252(std::string_view bytes);
// The Windows-1252 bytes of a typed text; nullopt when a character has no byte there.
std::optional<std::string> ToCp1252(const QString& text);
// UTF-8 texts (messages, paths).
inline QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}
inline std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace trwk
