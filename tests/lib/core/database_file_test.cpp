// Reading and writing the database files of the three kinds.
#include "lib/core/database_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/core/kind_words.h"
#include "lib/core/navaid_kind.h"
#include "tests/lib/core/pipe_swapper.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A record whose every byte is set, with the given identifier.
template <typename Record>
Record SampleRecord(int number, const char* identifier)
{
    // The pattern depends on the record number and the byte position, so records next to each
    // other differ throughout. The cast keeps the low eight bits once the sum passes 255.
    std::array<std::uint8_t, Record::kSize> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(number * 11 + i * 7);
    // Decoding the pattern fills the numeric fields without naming them, which lets one template
    // serve all three record types. The two texts are then replaced, as the identifier decides
    // whether a record gets written.
    Record r = Record::Decode(bytes);
    r.identifier = MakeFixedText<5>(identifier);
    // The byte pattern repeats after 256 records; the number in the name still tells record 0 from
    // record 256.
    r.name = MakeFixedText<24>("NAVAID " + std::to_string(number));
    return r;
}

template <typename Record>
RecordTable<Record> SampleTable(int count)
{
    // The result depends on the count alone, so a test can call this again to get an equal table
    // for comparison.
    RecordTable<Record> table;
    for (int i = 0; i < count; ++i)
        table.records.push_back(SampleRecord<Record>(i, ("ID" + std::to_string(i)).c_str()));
    return table;
}

template <typename Record>
std::vector<std::uint8_t> FileBytesOf(const RecordTable<Record>& table)
{
    // Builds the expected file without WriteDatabaseFile: encoded records back to back, with no
    // header and nothing between them. Blank identifiers are not skipped here, so tests can also
    // use it to put such records into a file.
    std::vector<std::uint8_t> bytes;
    for (const Record& r : table.records) {
        const auto encoded = r.Encode();
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return bytes;
}

template <typename Record>
std::string ReadFailureText(const std::string& upperName, const std::string& reason = "")
{
    // For name.ils this gives "Unable to read the NAME.ILS ILS database file". A reason, if there
    // is one, follows on a second line.
    return "Unable to read the " + upperName + " " + std::string(KindWord(Record::kKind)) +
           " database file" + (reason.empty() ? "" : "\n" + reason);
}

// GoogleTest builds a new fixture for each test and each record type, so every test starts with
// its own folder and can check the exact list of files in it.
template <typename Record>
class DatabaseFile : public ::testing::Test {
protected:
    // A file name of this kind: "name.ils", "name.vor", "name.ndb".
    static std::string Name(const std::string& stem)
    {
        return stem + std::string(KindExtension(Record::kKind));
    }

    // An ASCII file name in capitals, as messages show it.
    static std::string Upper(std::string name)
    {
        // The cast is needed because toupper is undefined for negative values other than EOF.
        // Letters outside ASCII are not raised, so the test with an umlaut spells out its capitals
        // itself.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }

    TempFolder folder;
};

using RecordTypes = ::testing::Types<IlsRecord, VorRecord, NdbRecord>;
// Runs each TYPED_TEST below once per record type. The fixture is a template, so the tests must
// reach its members through this->.
TYPED_TEST_SUITE(DatabaseFile, RecordTypes);

TYPED_TEST(DatabaseFile, WrittenRecordsReadBackInTheirOrder)
{
    using Record = TypeParam;
    const auto table = SampleTable<Record>(3);
    const std::string name = this->Name("zurich");
    const std::string path = this->folder.File(name);

    // The path says where to write and the name is what the message shows; they are passed
    // separately, and the message does not reveal the folder.
    const Outcome written = WriteDatabaseFile(path, name, table, /*showMessage=*/true);
    EXPECT_TRUE(written.ok);
    ASSERT_TRUE(written.message.has_value());
    EXPECT_EQ(*written.message,
              (Message{"Tarnwick 2000",
                       "The " + this->Upper(name) + " database file has been written successfully",
                       MessageIcon::Information}));
    // Comparing the raw bytes fixes the file format itself, which a write followed by a read would
    // not do.
    EXPECT_EQ(ReadBytes(path), FileBytesOf(table));

    // One record is already in the table, so a read that appended would give 4 records instead of
    // 3.
    RecordTable<Record> read = SampleTable<Record>(1);  // overwritten by the read
    const Outcome outcome = ReadDatabaseFile(path, name, read);
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.message.has_value());
    EXPECT_EQ(read.count(), 3);
    EXPECT_EQ(read.records, table.records);
}

TYPED_TEST(DatabaseFile, WritingWithoutMessageReportsNothing)
{
    const std::string name = this->Name("quiet");
    // A successful write without a message still returns an Outcome, with ok set and message
    // empty.
    const Outcome outcome =
        WriteDatabaseFile(this->folder.File(name), name, SampleTable<TypeParam>(2), false);
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.message.has_value());
}

TYPED_TEST(DatabaseFile, OneRecordFileAndTheLargestFileAreRead)
{
    using Record = TypeParam;
    // kMaxRecords is 32767, the largest count that a signed 16-bit number holds. For ILS records
    // of 64 bytes that is a file of 2097088 bytes.
    for (const int count : {1, 2, static_cast<int>(kMaxRecords)}) {
        SCOPED_TRACE(count);
        const auto table = SampleTable<Record>(count);
        const std::string path = this->folder.File(this->Name("many"));
        WriteBytes(path, FileBytesOf(table));
        RecordTable<Record> read;
        EXPECT_TRUE(ReadDatabaseFile(path, this->Name("many"), read).ok);
        EXPECT_EQ(read.count(), count);
        EXPECT_EQ(read.records, table.records);
    }
}

TYPED_TEST(DatabaseFile, BadFilesAreRefusedWithTheReadMessageAndAnEmptyTable)
{
    using Record = TypeParam;
    // A good length is a whole multiple of this size, from 1 to kMaxRecords records. With 64-byte
    // ILS records the cases below are 0, 63, 65, 127 and 2097152 bytes.
    const std::size_t size = Record::kSize;
    struct Case {
        const char* what;
        std::size_t length;  // bytes of the file; unused for the folder and the missing file
    };
    const Case cases[] = {
        {"empty", 0},
        {"one byte short of a record", size - 1},
        {"one byte more than a record", size + 1},
        {"one byte short of two records", 2 * size - 1},
        {"32768 records", (kMaxRecords + 1) * size},
    };
    // A file of a wrong length has no reason of the system's; the others say theirs on a
    // second line.
    const auto expectRefused = [&](const std::string& path, const std::string& name,
                                   const std::string& upperName, const std::string& reason = "") {
        // The table starts with two records to show that a failed read clears it and does not
        // leave old data behind.
        RecordTable<Record> table = SampleTable<Record>(2);  // must be emptied
        const Outcome outcome = ReadDatabaseFile(path, name, table);
        EXPECT_FALSE(outcome.ok);
        // A failed ASSERT returns from this lambda alone, so the cases after it still run.
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(*outcome.message,
                  (Message{"Database Read Error", ReadFailureText<Record>(upperName, reason),
                           MessageIcon::Exclamation}));
        EXPECT_EQ(table.count(), 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = this->Name("name");
        // The same filler byte is used throughout, so the cases differ in nothing but their
        // length.
        WriteBytes(this->folder.File(name), std::vector<std::uint8_t>(c.length, 0x41));
        expectRefused(this->folder.File(name), name, this->Upper(name));
    }
    {
        SCOPED_TRACE("a folder");
        const std::string name = this->Name("folder");
        // A folder can be opened for reading on Linux; it is the read that fails, and the message
        // must still carry the system's reason.
        std::filesystem::create_directory(this->folder.File(name));
        expectRefused(this->folder.File(name), name, this->Upper(name), "Is a directory");
    }
    {
        SCOPED_TRACE("a missing file");
        const std::string name = this->Name("missing");
        expectRefused(this->folder.File(name), name, this->Upper(name),
                      "No such file or directory");
    }
    // Root may read a file whatever its mode, so the case would not fail as expected there.
    if (::geteuid() != 0) {
        SCOPED_TRACE("a file the user may not read");
        const std::string name = this->Name("secret");
        // The content is a good one-record database, which leaves the missing permission as the
        // one reason to refuse it.
        WriteBytes(this->folder.File(name), FileBytesOf(SampleTable<Record>(1)));
        ::chmod(this->folder.File(name).c_str(), 0);
        expectRefused(this->folder.File(name), name, this->Upper(name), "Permission denied");
    }
}

TYPED_TEST(DatabaseFile, MessagesNameTheFileInCapitals)
{
    using Record = TypeParam;
    // The name is UTF-8 with a two-byte letter, C3 BC, whose capital is C3 9C. Raising ASCII
    // letters alone would leave it small in the message.
    const std::string name = "z\xC3\xBCrich" + std::string(KindExtension(Record::kKind));
    const std::string upper = "Z\xC3\x9CRICH." + std::string(KindWord(Record::kKind));
    RecordTable<Record> table;
    // The read has to come before the write: the file does not exist yet, and that produces the
    // failure message checked here.
    const Outcome read = ReadDatabaseFile(this->folder.File(name), name, table);
    ASSERT_TRUE(read.message.has_value());
    EXPECT_EQ(read.message->text, ReadFailureText<Record>(upper, "No such file or directory"));
    const Outcome written =
        WriteDatabaseFile(this->folder.File(name), name, SampleTable<Record>(1), true);
    ASSERT_TRUE(written.message.has_value());
    EXPECT_EQ(written.message->text,
              "The " + upper + " database file has been written successfully");
}

TYPED_TEST(DatabaseFile, RecordsWithABlankIdentifierAreReadButNotWritten)
{
    using Record = TypeParam;
    RecordTable<Record> table = SampleTable<Record>(3);
    // The blank record sits in the middle, so the writer must close the gap and keep the order of
    // the other two.
    table.records[1].identifier = MakeFixedText<5>("     ");
    const std::string name = this->Name("deleted");
    const std::string path = this->folder.File(name);

    // A blank record in the file is read like any other...
    WriteBytes(path, FileBytesOf(table));
    RecordTable<Record> read;
    ASSERT_TRUE(ReadDatabaseFile(path, name, read).ok);
    EXPECT_EQ(read.records, table.records);

    // ...but not written back; the table keeps it.
    const auto before = table.records;
    // Skipping happens on the way to the file, not in the table. Records 0 and 2 are written,
    // which for ILS makes 128 bytes out of a table of 192.
    ASSERT_TRUE(WriteDatabaseFile(path, name, table, false).ok);
    EXPECT_EQ(table.records, before);
    RecordTable<Record> kept;
    kept.records = {table.records[0], table.records[2]};
    EXPECT_EQ(ReadBytes(path), FileBytesOf(kept));
}

TYPED_TEST(DatabaseFile, ATableOfOnlyBlankIdentifiersWritesAnEmptyFile)
{
    using Record = TypeParam;
    RecordTable<Record> table = SampleTable<Record>(2);
    for (Record& r : table.records) r.identifier = MakeFixedText<5>("");
    const std::string name = this->Name("blank");
    // Having nothing to write is not an error: the call succeeds and leaves a file of length 0.
    ASSERT_TRUE(WriteDatabaseFile(this->folder.File(name), name, table, false).ok);
    EXPECT_TRUE(std::filesystem::exists(this->folder.File(name)));
    EXPECT_EQ(std::filesystem::file_size(this->folder.File(name)), 0u);
    RecordTable<Record> read;
    // The reader requires at least one record, so this successfully written file is refused when
    // read back.
    EXPECT_FALSE(ReadDatabaseFile(this->folder.File(name), name, read).ok);
}

template <typename Record>
void ExpectWriteError(const Outcome& outcome, const std::string& upperName,
                      const std::string& reason)
{
    // Shared by the tests of failing writes. Unlike the read message, the text has no kind word
    // after the file name, and a reason is expected each time.
    EXPECT_FALSE(outcome.ok);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(
        *outcome.message,
        (Message{"Write Error", "Unable to write the " + upperName + " database file\n" + reason,
                 MessageIcon::Exclamation}));
}

TYPED_TEST(DatabaseFile, AnInterruptedWriteLeavesTheOldDatabaseAsItWas)
{
    using Record = TypeParam;
    const std::string name = this->Name("precious");
    const std::string path = this->folder.File(name);
    // The old file has 4 records and the new table 7, so a partly or fully replaced file cannot
    // pass for the old one.
    const auto oldBytes = FileBytesOf(SampleTable<Record>(4));
    const auto table = SampleTable<Record>(7);

    // The failure comes before the first byte, inside the first record, at a record boundary and
    // inside the fourth record. For ILS that is after 0, 1, 64 and 197 of the 448 bytes.
    for (const std::size_t failAfter :
         {std::size_t{0}, std::size_t{1}, Record::kSize, 3 * Record::kSize + 5}) {
        SCOPED_TRACE(failAfter);
        WriteBytes(path, oldBytes);
        // Writes the first failAfter bytes, then fails as a full disk would.
        const FileWriteFunction failing = [failAfter](int fd, std::span<const std::uint8_t> b) {
            // first() requires a count no larger than the span, hence the min.
            WriteAllBytes(fd, b.first(std::min(failAfter, b.size())));
            // errno is set after the real write, which could change it; the expected message takes
            // its reason from this value.
            errno = ENOSPC;
            return false;
        };
        ExpectWriteError<Record>(WriteDatabaseFile(path, name, table, true, failing),
                                 this->Upper(name), "No space left on device");
        EXPECT_EQ(ReadBytes(path), oldBytes);
        // The database must be the sole entry: a temporary file left by the failed write would
        // show up here.
        EXPECT_EQ(this->folder.Entries(), std::vector<std::string>{name});
    }
}

TYPED_TEST(DatabaseFile, AReadOnlyFileIsNotReplaced)
{
    using Record = TypeParam;
    const std::string name = this->Name("locked");
    const std::string path = this->folder.File(name);
    const auto oldBytes = FileBytesOf(SampleTable<Record>(2));
    WriteBytes(path, oldBytes);
    // Replacing a file by renaming another over it needs write permission on the folder, not on
    // the file. The file's own read-only mode must therefore be respected as well.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto table = SampleTable<Record>(5);

    ExpectWriteError<Record>(WriteDatabaseFile(path, name, table, true), this->Upper(name),
                             "Permission denied");
    EXPECT_EQ(ReadBytes(path), oldBytes);
    // A refused write must leave the caller's records untouched, so that they can still be saved
    // elsewhere.
    EXPECT_EQ(table.records, SampleTable<Record>(5).records);
    EXPECT_EQ(this->folder.Entries(), std::vector<std::string>{name});
}

TYPED_TEST(DatabaseFile, WritingWhereNoFileCanBeMadeFails)
{
    using Record = TypeParam;
    const std::string name = this->Name("nowhere");
    // The folder takes the name the database would have, so the path exists but cannot become a
    // file.
    std::filesystem::create_directory(this->folder.File(name));
    const struct {
        const char* what;
        std::string path;
        const char* reason;
    } cases[] = {
        {"a missing folder", this->folder.File("missing/" + name), "No such file or directory"},
        {"a folder of the same name", this->folder.File(name), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectWriteError<Record>(WriteDatabaseFile(c.path, name, SampleTable<Record>(1), true),
                                 this->Upper(name), c.reason);
    }
    // The failed write must not have removed the folder or put a file in its place.
    EXPECT_TRUE(std::filesystem::is_directory(this->folder.File(name)));
}

// A named pipe swapped in at the path while the database is read again and again: each read
// gives the whole file or refuses the pipe; none waits for a writer that never comes.
TEST(DatabaseFileRead, APipeSwappedInIsRefusedWithoutWaiting)
{
    TempFolder folder;
    const std::string path = folder.File("swapped.ndb");
    const auto table = SampleTable<NdbRecord>(300);
    int read = 0;
    int refused = 0;
    {
        // The swapper lives in this inner block, so it is gone before the final counts are checked
        // and before the temporary folder is destroyed.
        testing::PipeSwapper swapper(path, FileBytesOf(table));
        // Until both were met at least once (and at most for a long while).
        for (int i = 0; i < 300 || ((read == 0 || refused == 0) && i < 100000); ++i) {
            NdbRecordTable got;
            const Outcome outcome = ReadDatabaseFile(path, "swapped.ndb", got);
            if (outcome.ok) {
                ++read;
                // A successful read must hold all 300 records, even if the path changed while it
                // was under way.
                EXPECT_EQ(got.records, table.records);
            } else {
                ++refused;
                ASSERT_TRUE(outcome.message.has_value());
                // Opening a pipe for reading normally blocks until a writer appears. The reader
                // must recognise the pipe and say so, with its own reason instead of one from the
                // system.
                EXPECT_EQ(outcome.message->text,
                          "Unable to read the SWAPPED.NDB NDB database file\n"
                          "Is a named pipe, not a file");
            }
        }
    }
    // Without both outcomes the loop would have proved nothing about the swap, so each count must
    // be above zero.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace trwk
