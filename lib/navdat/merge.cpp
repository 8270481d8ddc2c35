/*
 * Merges imported navaid records into a database file, recognising those the database already
 * holds so that they are replaced or kept, not doubled. ImportIntoDatabase locks the file, reads
 * its table, lets MergeNavaids change that table in memory and writes it back. MergeNavaids finds
 * the matches through a PresenceIndex over the table's records, which narrows the search by
 * identifier and frequency before SameNavaid decides on distance and course. The templates are
 * instantiated at the end for the record kinds.
 */
#include "lib/navdat/merge.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/geodesy.h"
#include "lib/core/kind_words.h"
#include "lib/navdat/navdat.h"

namespace trwk {
namespace {

template <typename Record>
GeoPoint PositionOf(const Record& r)
{
    return {Lat24ToDegrees(LatitudeOf(r)), Lon24ToDegrees(LongitudeOf(r))};
}

template <typename Record>
bool SameFrequency(const Record& a, const Record& b)
{
    return NavDatKind<Record>::SameFrequency(a, b);
}

template <typename Record>
std::string IdentifierKey(const Record& r)
{
    return std::string(TrimRight(View(r.identifier)));
}

// Identifier and frequency, what the index looks navaids up by; empty for a deleted record.
template <typename Record>
std::string LookupKey(const Record& r)
{
    // A blank identifier leaves the key empty, without the frequency, so that the index can tell
    // such a record by an empty key.
    std::string key = IdentifierKey(r);
    if (!key.empty()) key += '\n' + NavDatKind<Record>::FrequencyKey(r);
    return key;
}

std::string Navaids(std::size_t n)
{
    return CountText(n) + (n == 1 ? " navaid" : " navaids");
}

}  // namespace

double CourseDifference(double a, double b)
{
    // The remainder lies between -180 and 180, so its size is the shorter way round: 359 and 2
    // differ by 357, which becomes -3 and gives 3.
    const double d = std::fabs(std::remainder(a - b, 360.0));
    // A course that is not finite gives no number here; it counts as the opposite direction, the
    // largest difference there is.
    return std::isfinite(d) ? d : 180;
}

template <typename Record>
GeoPoint NavaidPosition(const Record& r)
{
    return PositionOf(r);
}

template <typename Record>
bool SameCourse(const Record& a, const Record& b)
{
    // Decided at compile time, so a kind without a course needs no such field and passes on its
    // other tests alone.
    if constexpr (NavDatKind<Record>::kHasCourse)
        return CourseDifference(Angle16ToDegrees(a.course), Angle16ToDegrees(b.course)) <=
               kSameCourseDegrees;
    else
        return true;
}

template <typename Record>
double NavaidDistanceNm(const Record& a, const Record& b)
{
    return GreatCircleDistanceNm(PositionOf(a), PositionOf(b));
}

// A blank identifier matches nothing, not even another blank one. The distance limit is inclusive.
template <typename Record>
bool SameNavaid(const Record& a, const Record& b)
{
    const std::string key = IdentifierKey(a);
    return !key.empty() && key == IdentifierKey(b) && SameFrequency(a, b) &&
           NavaidDistanceNm(a, b) <= kSameNavaidNm && SameCourse(a, b);
}

template <typename Record>
PresenceIndex<Record>::PresenceIndex(const std::vector<Record>& indexed) : records(indexed)
{
    byIdentifier.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string key = LookupKey(records[i]);
        if (!key.empty()) byIdentifier.emplace(std::move(key), i);
    }
}

// Only records of the same LookupKey are compared, so frequencies that SameFrequency takes as
// equal must also give equal keys. A blank navaid finds nothing, as the constructor indexes no
// empty key.
template <typename Record>
std::vector<std::size_t> PresenceIndex<Record>::FindAll(const Record& navaid) const
{
    std::vector<std::size_t> found;
    const auto [from, to] = byIdentifier.equal_range(LookupKey(navaid));
    for (auto it = from; it != to; ++it)
        if (SameNavaid(records[it->second], navaid)) found.push_back(it->second);
    // Ascending record order makes ties come out the same way each time, here and in the callers.
    std::sort(found.begin(), found.end());
    return found;
}

template <typename Record>
std::optional<std::size_t> PresenceIndex<Record>::Find(const Record& navaid) const
{
    std::optional<std::size_t> nearest;
    double best = 0;
    for (const std::size_t i : FindAll(navaid)) {
        const double d = NavaidDistanceNm(records[i], navaid);
        // The strict comparison leaves a tie with the lowest record index.
        if (!nearest || d < best) {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

template <typename Record>
Outcome MergeNavaids(RecordTable<Record>& table, const std::vector<Record>& imported, bool replace,
                     MergeSummary& summary)
{
    summary = {};
    // For each imported navaid the index of the record it matches, or none when it is to be added.
    std::vector<std::optional<std::size_t>> present(imported.size());
    {
        // Every navaid and record that are the same, nearest first; each record and each
        // navaid is matched once.
        struct Match {
            std::size_t navaid, record;
            double distanceNm;
        };
        std::vector<Match> matches;
        const PresenceIndex<Record> index(table.records);
        for (std::size_t i = 0; i < imported.size(); ++i)
            for (const std::size_t r : index.FindAll(imported[i]))
                matches.push_back({i, r, NavaidDistanceNm(table.records[r], imported[i])});
        // The stable sort settles equal distances by import order, then by record order.
        std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
            return a.distanceNm < b.distanceNm;
        });
        std::vector<bool> matched(table.records.size(), false);
        for (const Match& m : matches) {
            // With a record 0.1 NM from one navaid and 0.3 NM from another, the first takes it;
            // the second falls to its next match, or is added if it has none left.
            if (present[m.navaid] || matched[m.record]) continue;
            present[m.navaid] = m.record;
            matched[m.record] = true;
        }
        // Imported navaids are compared with the table only, so two alike that the table lacks are
        // both added.
        summary.added =
            static_cast<std::size_t>(std::count(present.begin(), present.end(), std::nullopt));
    }
    const std::size_t total = table.records.size() + summary.added;
    // Checked before the table is touched, so a failure leaves it as it was and the counts at
    // zero.
    if (total > kMaxRecords) {
        const std::size_t over = total - kMaxRecords;
        summary = {};
        return Outcome::Failure("Import Error", "A database holds at most " +
                                                    CountText(kMaxRecords) +
                                                    " records: " + Navaids(over) +
                                                    " of the area would not fit, and nothing was "
                                                    "written");
    }
    table.records.reserve(total);
    for (std::size_t i = 0; i < imported.size(); ++i) {
        if (!present[i]) {
            // Appending leaves the earlier records in their places, so the indexes in present stay
            // valid throughout the loop.
            table.records.push_back(imported[i]);
        } else if (replace) {
            // The whole record is overwritten; no field of the old one survives.
            table.records[*present[i]] = imported[i];
            ++summary.replaced;
        } else {
            ++summary.kept;
        }
    }
    return Outcome::Success();
}

template <typename Record>
Outcome ImportIntoDatabase(const std::string& path, const std::string& fileName,
                           const std::vector<Record>& imported, bool replace, MergeSummary& summary)
{
    summary = {};
    const std::string name = UpperCaseUtf8(fileName);
    if (imported.empty())
        return Outcome::Success("The area holds no " + std::string(KindWord(Record::kKind)) +
                                " navaids: nothing was written to " + name);
    // Read, merged and written under the file's write lock: another writer's merge is
    // never lost.
    WriteLock lock;
    // The lock has to come before the read: a table read earlier could miss another writer's
    // records and then overwrite them.
    if (Outcome locked = LockDatabaseFile(lock, path, fileName); !locked.ok) return locked;
    RecordTable<Record> table;
    struct stat info {};
    // With no file there yet, reading is skipped and the merge starts from a new table.
    if (::stat(path.c_str(), &info) == 0) {
        if (Outcome read = ReadDatabaseFile(path, fileName, table); !read.ok) return read;
    }
    if (Outcome merged = MergeNavaids(table, imported, replace, summary); !merged.ok) return merged;
    if (Outcome written = WriteDatabaseFile(path, fileName, table, false); !written.ok) {
        // The merge has already counted its changes, but they did not reach the file, so the
        // counts are cleared.
        summary = {};
        return written;
    }
    std::string text = name + ": " + Navaids(summary.added) + " added";
    // One of the two counts is always zero, depending on replace, so only the other is told.
    if (replace)
        text += ", " + CountText(summary.replaced) + " replaced";
    else
        text += ", " + CountText(summary.kept) + " already present and kept";
    return Outcome::Success(text);
}

// The template bodies are in this source file, so other sources can link only to what is
// instantiated here; a new template declared for them needs its line in this list.
#define TRWK_NAVDAT_MERGE(Record)                                                         \
    template bool SameNavaid(const Record&, const Record&);                               \
    template GeoPoint NavaidPosition(const Record&);                                      \
    template bool SameCourse(const Record&, const Record&);                               \
    template double NavaidDistanceNm(const Record&, const Record&);                       \
    template class PresenceIndex<Record>;                                                 \
    template Outcome MergeNavaids(RecordTable<Record>&, const std::vector<Record>&, bool, \
                                  MergeSummary&);                                         \
    template Outcome ImportIntoDatabase(const std::string&, const std::string&,           \
                                        const std::vector<Record>&, bool, MergeSummary&);
TRWK_FOR_EVERY_KIND(TRWK_NAVDAT_MERGE)
#undef TRWK_NAVDAT_MERGE

}  // namespace trwk
