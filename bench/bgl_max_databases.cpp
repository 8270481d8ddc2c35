// bench_bgl_max_databases FOLDER: writes the largest database of each kind (32,767 records)
// as FOLDER/max.ils, max.vor and max.ndb, for the side-by-side timing of bench/compare_floor.
#include <iostream>
#include <string>

#include "bench/bgl_bench_records.h"
#include "lib/core/database_file.h"
#include "lib/core/kind_words.h"

namespace {

template <typename Record>
bool Write(const std::string& folder)
{
    const auto table = trwk::bench::MakeTable<Record>(static_cast<int>(trwk::kMaxRecords));
    const std::string name = "max" + std::string(trwk::KindExtension(Record::kKind));
    const trwk::Outcome written = trwk::WriteDatabaseFile(folder + "/" + name, name, table, false);
    if (!written.ok) std::cerr << written.message->text << '\n';
    return written.ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: bench_bgl_max_databases FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = Write<trwk::IlsRecord>(folder) && Write<trwk::VorRecord>(folder) &&
                    Write<trwk::NdbRecord>(folder);
    return ok ? 0 : 1;
}
