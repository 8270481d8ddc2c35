// The navaids of the BGL benchmarks: n records of one kind spread over the globe and the
// channels, the same for the same n (a fixed seed).
#pragma once

#include <random>
#include <string>

#include "lib/core/encodings.h"
#include "lib/core/record_table.h"

namespace trwk::bench {

// Draws the random fields of a record from a generator the caller owns, so a record depends on its
// index and on the draws made before it. MakeTable seeds one generator and passes it to MakeRecord
// for the indices 0 to n - 1 in order, which makes a smaller table the exact start of a larger
// one. Changing the number or order of the draws changes the records that follow.
template <typename Record>
inline Record MakeRecord(int i, std::mt19937& rng)
{
    std::uniform_real_distribution<double> lat(-80.0, 80.0), lon(-180.0, 179.0);
    std::uniform_int_distribution<int> channel(0, 199), range(1, 120);
    Record r;
    const std::string number = std::to_string(i);
    // Five digits keep the indices up to 99999 apart; 100000 would be cut to "10000" and share
    // that record's identifier.
    r.identifier = MakeFixedText<5>(std::string_view(number).substr(0, 5));
    r.name = MakeFixedText<24>(std::string_view(number));
    if constexpr (Record::kKind == NavaidKind::Ils) {
        r.channel = static_cast<std::int16_t>(channel(rng));
        r.flags = 0xC1;
        r.locLat = *Lat24Of(lat(rng));
        r.locLon = *Lon24Of(lon(rng));
        r.range = 16;
        r.gsAngle = kNoGlideSlopeSine;
        r.dmeSeparate = i % 2;
        r.dmeLat = r.locLat;
    } else if constexpr (Record::kKind == NavaidKind::Vor) {
        r.channel = static_cast<std::int16_t>(channel(rng));
        r.type = 1;
        r.latitude = *Lat24Of(lat(rng));
        r.longitude = *Lon24Of(lon(rng));
        r.range = static_cast<std::uint8_t>(range(rng));
        r.dmeSeparate = i % 2;
    } else {
        r.frequency = NdbFreqBcd{{0x82, 0x03, 0x05}};
        r.latitude = *Lat24Of(lat(rng));
        r.longitude = *Lon24Of(lon(rng));
        r.range = static_cast<std::uint8_t>(range(rng));
    }
    return r;
}

template <typename Record>
inline RecordTable<Record> MakeTable(int n)
{
    std::mt19937 rng(42);
    RecordTable<Record> table;
    for (int i = 0; i < n; ++i) table.records.push_back(MakeRecord<Record>(i, rng));
    return table;
}

}  // namespace trwk::bench
