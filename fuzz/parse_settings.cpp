// Fuzz target: the settings file parser over any file (the first byte picks the VOR
// program's layout or the others', and which paths count as existing). Whatever it reads,
// the file written from it reads back as the same settings, but for a path whose bytes in
// the file are not UTF-8 when both of their readings exist: those bytes name either the
// folder the file system calls so or, as every file written on Windows, a path in
// Windows-1252, and the reading takes the first that exists.
#include "fuzz/fuzz_support.h"
#include "lib/core/cp1252.h"
#include "lib/platform/settings_file.h"

namespace {

// A path exists when the sum of its bytes is even, or odd, as the first byte says: the same
// answer for the same path every time, both answers for some paths of any input.
bool Exists(const std::string& path, unsigned parity)
{
    unsigned sum = 0;
    for (const char c : path) sum += static_cast<unsigned char>(c);
    return (sum & 1u) == parity;
}

// The path read back is the one written, or the other reading of the same bytes.
bool ReadsBack(const std::string& written, const std::string& read)
{
    return read == written || (!trwk::IsValidUtf8(read) && trwk::Cp1252ToUtf8(read) == written) ||
           (!trwk::IsValidUtf8(written) && trwk::Cp1252ToUtf8(written) == read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trwk;
    if (size == 0) return 0;
    const SettingsLayout layout{(data[0] & 1) != 0};
    const unsigned parity = (data[0] >> 1) & 1u;
    const auto exists = [parity](const std::string& path) { return Exists(path, parity); };
    const SettingsChecks checks{exists, exists};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    Settings settings;
    ParseSettings(bytes, layout, checks, settings);
    fuzz::Check(settings.RecentFiles.size() <= kMaxRecentFiles);
    for (const std::string& file : settings.RecentFiles) fuzz::Check(!file.empty() && exists(file));
    if (!layout.withComputeMagVar) fuzz::Check(!settings.ComputeMagVar);

    const std::string written = FormatSettings(settings, layout);
    Settings again;
    ParseSettings(written, layout, checks, again);
    fuzz::Check(ReadsBack(settings.BGLLastPath, again.BGLLastPath));
    fuzz::Check(ReadsBack(settings.DataBaseLastPath, again.DataBaseLastPath));
    fuzz::Check(ReadsBack(settings.NavDatLastPath, again.NavDatLastPath));
    fuzz::Check(again.RecentFiles.size() == settings.RecentFiles.size());
    for (std::size_t i = 0; i < again.RecentFiles.size() && i < settings.RecentFiles.size(); ++i)
        fuzz::Check(ReadsBack(settings.RecentFiles[i], again.RecentFiles[i]));
    Settings paths = again;
    paths.BGLLastPath = settings.BGLLastPath;
    paths.DataBaseLastPath = settings.DataBaseLastPath;
    paths.NavDatLastPath = settings.NavDatLastPath;
    paths.RecentFiles = settings.RecentFiles;
    fuzz::Check(paths == settings);
    // Written once more, the file is the same bytes.
    fuzz::Check(FormatSettings(again, layout) == written);
    return 0;
}
