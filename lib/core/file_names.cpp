#include "lib/core/file_names.h"

namespace trwk {

std::string FileNameOfPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string NameWithLastFourReplaced(std::string_view fileName, std::string_view extension)
{
    // Step back over four UTF-8 characters (a character starts at a byte that is not 10xxxxxx).
    std::size_t end = fileName.size();
    int characters = 0;
    while (end > 0 && characters < 4) {
        --end;
        if ((static_cast<unsigned char>(fileName[end]) & 0xC0) != 0x80) ++characters;
    }
    if (characters < 4) end = fileName.size();
    std::string name(fileName.substr(0, end));
    name += extension;
    return name;
}

}  // namespace trwk
