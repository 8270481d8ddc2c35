// Fuzz target: the check's reading of a reference file, whatever its name and content (the
// first byte picks the name: a database of each kind, a BGL file, a nav.dat list, another
// file). A file is either refused with a message naming it, or gives navaids on the globe. A
// file whose name says no kind is read only when its content is a nav.dat list.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "lib/core/cp1252.h"
#include "lib/coverage/navaid_files.h"
#include "lib/navdat/navdat.h"

namespace {

// A folder of its own for the reference files, in memory where the system has one.
std::string Folder()
{
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/trwk-fuzz-XXXXXX";
    trwk::fuzz::Check(::mkdtemp(pattern.data()) != nullptr);
    static std::string made;
    made = pattern;
    // Gone with the run: each input's file is removed after it is read.
    std::atexit([] { ::rmdir(made.c_str()); });
    return pattern + "/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trwk;
    using fuzz::Check;
    static const std::string folder = Folder();
    static const char* const kNames[] = {"lszh.ils", "LSZH.VOR",         "lszh.ndb", "navaids.bgl",
                                         "nav.dat",  "earth_nav.dat.gz", "notes.txt"};
    if (size == 0) return 0;
    const std::string name = kNames[data[0] % 7];
    const std::string path = folder + name;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }

    NavaidSet set;
    const Outcome outcome = ReadNavaidFile(path, set);
    const bool navDatByContent = IsNavDatFile(path);
    std::filesystem::remove(path);
    Check(set.fileName == name);
    if (NavaidFileTypeOf(path) == NavaidFileType::Unknown && !navDatByContent) Check(!outcome.ok);
    if (!outcome.ok) {
        Check(set.navaids.empty());
        Check(outcome.message.has_value() && !outcome.message->title.empty());
        Check(outcome.message->text.find(UpperCaseUtf8(name)) != std::string::npos);
        return 0;
    }
    for (const CoverageNavaid& navaid : set.navaids) {
        Check(navaid.record >= 0);
        Check(std::isfinite(navaid.position.latitude) && std::fabs(navaid.position.latitude) <= 90);
        Check(std::isfinite(navaid.position.longitude) &&
              std::fabs(navaid.position.longitude) <= 180);
        Check(navaid.rangeNm >= 0);
    }
    return 0;
}
