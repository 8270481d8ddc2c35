#include "ui/support/qt_text.h"

#include <algorithm>

#include "lib/core/cp1252.h"

namespace trwk {

QString FromCp1252(std::string_view bytes)
{
    // Beside the bytes 80 to 9F the code page is Latin-1: most texts are taken over as they are.
    const bool latin1 = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 && byte <= 0x9F;
    });
    if (latin1) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::optional<std::string> ToCp1252(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

}  // namespace trwk
