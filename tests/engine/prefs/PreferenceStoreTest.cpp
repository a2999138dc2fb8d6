/*
 * These tests check that a preference store answers reads at once and still has its values after
 * being closed and opened again, with SQLite files underneath. Each test gets its own directory,
 * and resetting the store pointer before calling Open again is what forces values to come from
 * disk. Helpers prepare files byte by byte or through SQLite itself, to show which ones are
 * adopted, which are moved aside and which are refused. The last tests make writes fail and kill a
 * writing process, to show what survives.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <bit>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes are in the file before a store opens it.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
    file += std::string(suffix);
    return file;
}

// Builds a database file by hand, the way another program (or an older build) might have left it.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be freed by it; freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Level and text must match in the same entry, so a warning that mentions the text doesn't pass
// for an error.
bool LoggedContaining(const LogCapture& log, LogLevel level, std::string_view text) {
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

// Makes every write to a file fail as it would on a full disk, until destroyed.
class DiskFull {
public:
    // Lowers only the soft limit, since a process may raise that again up to the unchanged hard
    // limit. The limit covers the whole process, including test output sent to a file, so keep the
    // scope short and check results after it ends.
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        // By default a write past the limit raises SIGXFSZ, which kills the process. With the
        // signal ignored, the write call returns an error that the store can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit when it is destroyed, while the original still counts on
    // writes failing.
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized tests have a slash in their name, which would otherwise turn into a nested
        // directory.
        for (char& c : name)
            c = c == '/' ? '_' : c;
        // The process id keeps test processes running at the same time apart. Clearing the
        // directory first handles leftovers of an earlier process that had the same id.
        dir_ = fs::temp_directory_path() / ("engine-prefs-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File() const { return dir_ / "prefs.db"; }
    // Returns a new store on the same file with each call. Used as a temporary, it is closed at
    // the end of the statement.
    std::unique_ptr<PreferenceStore> Open() const { return PreferenceStore::Open(File()); }

    fs::path dir_;
};

TEST_F(PreferenceStoreTest, ValuesReadBackAtOnceAndAfterReopen) {
    std::string longText;
    while (longText.size() < 300'000)
        longText += "{\"entries\":[\"Grüße\",\"😀\",\"中文\",\"\\\"\"]},";
    // The length is given explicitly because a view made from a plain literal would stop at the
    // NUL. The 7 bytes are three letters, the NUL and three letters.
    const std::string_view nulKey("nul\0key", 7);
    const std::string_view nulValue("a\0b", 3);
    const std::string_view injection = "'); DROP TABLE prefs; --";

    // One set of writes and checks serves both the in-memory and the file store, so the two can't
    // drift apart unnoticed.
    auto write = [&](PreferenceStore& store) {
        store.SetInt("Level", 42);
        store.SetInt("level", -7);
        store.SetInt("", INT32_MIN);
        store.SetInt("Max", INT32_MAX);
        store.SetFloat("Volume", 0.8f);
        store.SetString("Json", longText);
        store.SetString("Empty", "");
        store.SetString(nulKey, nulValue);
        store.SetString(injection, "\"quoted\" 'text'");
        store.SetString("Ключ 🔑", "Значение");
    };
    auto check = [&](const PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("Level"), 42);
        EXPECT_EQ(store.GetInt("level"), -7);
        // Keys are case-sensitive: Level and level hold different values, and this third spelling
        // is missing.
        EXPECT_EQ(store.GetInt("LEVEL", 5), 5);
        EXPECT_EQ(store.GetInt(""), INT32_MIN);
        EXPECT_EQ(store.GetInt("Max"), INT32_MAX);
        EXPECT_EQ(store.GetFloat("Volume"), 0.8f);
        EXPECT_EQ(store.GetString("Json"), longText);
        EXPECT_TRUE(store.HasKey("Empty"));
        // A stored empty string counts as a value, so the default must not replace it.
        EXPECT_EQ(store.GetString("Empty", "default"), "");
        EXPECT_EQ(store.GetString(nulKey), nulValue);
        // Would be true if the key with the NUL inside had been cut short at it.
        EXPECT_FALSE(store.HasKey("nul"));
        EXPECT_EQ(store.GetString(injection), "\"quoted\" 'text'");
        EXPECT_EQ(store.GetString("Ключ 🔑"), "Значение");
    };

    auto memory = PreferenceStore::OpenInMemory();
    write(*memory);
    check(*memory);

    auto store = Open();
    write(*store);
    check(*store);
    store.reset();
    check(*Open());
}

// Works on bit patterns because == can't do the job: NaN differs from itself, and 0 equals -0. The
// NaNs are the hard cases, as SQLite turns a NaN bound as a double into NULL, and widening a
// signalling NaN to double makes it quiet.
TEST_F(PreferenceStoreTest, FloatsReadBackBitExact) {
    const uint32_t patterns[] = {
        0x00000000, // 0
        0x80000000, // -0
        0x00000001, // smallest denormal
        0x807FFFFF, // largest negative denormal
        0x00800000, // smallest normal
        0x7F7FFFFF, // largest finite
        0xFF7FFFFF, // most negative finite
        0x7F800000, // infinity
        0xFF800000, // -infinity
        0x7FC00000, // quiet NaN
        0xFFC12345, // negative NaN with a payload
        0x7F800001, // signalling NaN
        0x3DCCCCCD, // 0.1
        0x4B800001, // 16777218, past the last exactly counted integer
    };
    auto store = Open();
    for (uint32_t bits : patterns)
        store->SetFloat(std::to_string(bits), std::bit_cast<float>(bits));
    store.reset();
    store = Open();
    for (uint32_t bits : patterns) {
        // The default 1.0 isn't among the patterns, so a lost key can't pass by chance.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(std::to_string(bits), 1.0f)), bits)
            << std::hex << bits;
    }
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherKindsGiveDefaultsWithoutWriting) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetInt("Missing", 5), 5);
    EXPECT_EQ(store->GetFloat("Missing", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("Missing"));

    store->SetInt("Key", 3);
    // A value is only returned by the getter of its own kind. The int 3 isn't converted to 3.0 or
    // "3"; the caller gets the default.
    EXPECT_EQ(store->GetFloat("Key", 2.0f), 2.0f);
    EXPECT_EQ(store->GetString("Key", "d"), "d");

    store->SetString("Key", "text"); // another kind replaces the int
    EXPECT_EQ(store->GetInt("Key", 9), 9);
    EXPECT_EQ(store->GetString("Key"), "text");

    // Key now goes from int to string to float, and Other from int to string. After reopening,
    // only the last kind may remain, so an older value under the same key must not come back.
    store->SetFloat("Key", 0.25f);
    store->SetInt("Other", 1);
    store->SetString("Other", "1");
    store.reset();

    store = Open();
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetFloat("Key"), 0.25f);
    EXPECT_EQ(store->GetInt("Key", -1), -1);
    EXPECT_EQ(store->GetString("Key", "d"), "d");
    EXPECT_EQ(store->GetInt("Other", -1), -1);
    EXPECT_EQ(store->GetString("Other"), "1");
}

TEST_F(PreferenceStoreTest, DeletesLastAcrossReopen) {
    auto store = Open();
    store->SetInt("A", 1);
    store->SetFloat("B", 2.0f);
    store->SetString("C", "3");
    store->DeleteKey("B");
    // Deleting a key that doesn't exist is allowed and does nothing.
    store->DeleteKey("Never set");
    EXPECT_FALSE(store->HasKey("B"));
    store.reset();

    store = Open();
    EXPECT_TRUE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_EQ(store->GetString("C"), "3");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("A"));
    // Written after DeleteAll, so it has to survive; the reopened store shows that both reached
    // the disk in that order.
    store->SetInt("After", 4);
    store.reset();

    store = Open();
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("C"));
    EXPECT_EQ(store->GetInt("After"), 4);
}

TEST_F(PreferenceStoreTest, SaveIsCountedAndClosedStoreRefusesWrites) {
    auto store = Open();
    EXPECT_EQ(store->SaveCount(), 0);
    store->SetInt("Moves", 1);
    EXPECT_TRUE(store->Save());
    // Nothing has changed since the first Save, but the call still succeeds and is counted.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->SaveCount(), 2);
    EXPECT_FALSE(store->HasPendingFailures());

    store->Close();
    // Closing ends writing, not reading: values are still answered, while changes and Save throw.
    EXPECT_EQ(store->GetInt("Moves"), 1);
    EXPECT_THROW(store->SetInt("Moves", 2), StateError);
    EXPECT_THROW(store->DeleteAll(), StateError);
    EXPECT_THROW(store->Save(), StateError);
    // A second Close must be harmless.
    store->Close();
}

TEST_F(PreferenceStoreTest, AdoptsAnEmptyFileAndAHandMadeDatabase) {
    WriteBytes(File(), "");
    {
        LogCapture log;
        // The temporary store closes at the end of this statement, before the file is removed
        // below.
        Open()->SetInt("Level", 1);
        EXPECT_TRUE(log.IsQuiet());
    }
    fs::remove(File());

    // Three rows, one of them good. Odd has a kind the store doesn't accept, and Text has its key
    // stored as text instead of a blob. Bad rows are skipped with a warning each, while the file
    // stays in use and its good row is still read.
    MakeDatabase(File(),
                 "CREATE TABLE prefs (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES (x'4C6576656C', 1, 12), (x'4F6464', 9, 0), ('Text', 1, 3);");
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 12);
    EXPECT_FALSE(store->HasKey("Odd"));
    EXPECT_FALSE(store->HasKey("Text"));
    EXPECT_TRUE(LoggedContaining(log, LogLevel::Warning, "\"Odd\""));
    EXPECT_TRUE(LoggedContaining(log, LogLevel::Warning, "\"Text\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".corrupt-1")));
}

// Pairs a way to make an unusable file with the name shown for that case.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& file);
};

// Found by GoogleTest through the argument's type; without it, a failure would print the raw bytes
// of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class PreferenceStoreBadFileTest : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<BadFile> {};

TEST_P(PreferenceStoreBadFileTest, IsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    GetParam().make(File());
    // Must be read before Open, which moves this file away and puts a new one in its place.
    const std::string badBytes = ReadBytes(File());
    {
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(LoggedContaining(log, LogLevel::Error, File().string()))
            << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // Key0 is one of the keys written by MakeDamagedPages, so for that case this shows that
        // nothing is carried over from the damaged file.
        EXPECT_FALSE(store->HasKey("Key0"));
        store->SetInt("Level", 5);
    }
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-1")), badBytes);
    LogCapture log;
    EXPECT_EQ(Open()->GetInt("Level"), 5);
    // The replacement is an ordinary database: opening it a second time logs nothing.
    EXPECT_TRUE(log.IsQuiet());
}

void MakeGarbage(const fs::path& file) {
    WriteBytes(file, std::string(5000, '\x5A'));
}

void MakeTruncatedHeader(const fs::path& file) {
    // The length is explicit because the text contains NULs: 16 bytes of signature and 2 more,
    // where a full SQLite header has 100. The signature alone must not be enough.
    WriteBytes(file, std::string("SQLite format 3\0\x10\0", 18));
}

// A healthy SQLite database, but without a prefs table, so being readable isn't enough to be
// adopted.
void MakeForeignDatabase(const fs::path& file) {
    MakeDatabase(file,
                 "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
}

void MakeWrongShape(const fs::path& file) {
    MakeDatabase(file, "CREATE TABLE prefs (name TEXT, score INTEGER);");
}

// The column names are right, but nothing keeps a key unique, so one key could have several rows.
void MakeNoUniqueKey(const fs::path& file) {
    MakeDatabase(file, "CREATE TABLE prefs (key BLOB, kind INTEGER, value);");
}

// Damages a real store rather than inventing one. The inner scope closes it first, so that SQLite
// moves the data from its log into the main file. 50 values of 200 bytes need more than two pages
// of 4096 bytes, and the first page with the header stays intact, so the damage lies beyond what a
// look at the header would find.
void MakeDamagedPages(const fs::path& file) {
    {
        auto store = PreferenceStore::Open(file);
        for (int i = 0; i < 50; ++i)
            store->SetString("Key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xEE'); // the table's root page
    WriteBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, PreferenceStoreBadFileTest,
    ::testing::Values(BadFile{"Garbage", MakeGarbage}, BadFile{"TruncatedHeader", MakeTruncatedHeader},
                      BadFile{"ForeignDatabase", MakeForeignDatabase}, BadFile{"WrongShape", MakeWrongShape},
                      BadFile{"NoUniqueKey", MakeNoUniqueKey}, BadFile{"DamagedPages", MakeDamagedPages}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

// Number 1 is taken by a file and number 2 only by a log, yet 2 counts as used too, because a file
// moved there would be paired with a log that isn't its own. The file and its log therefore both
// get number 3, and the earlier ones keep their contents.
TEST_F(PreferenceStoreTest, MovingAsideTakesTheNextFreeNumberAndTheCompanions) {
    WriteBytes(File(), "not a database");
    WriteBytes(WithSuffix(File(), "-wal"), "its log");
    WriteBytes(WithSuffix(File(), ".corrupt-1"), "an earlier casualty");
    WriteBytes(WithSuffix(File(), ".corrupt-2-wal"), "the log of another");
    LogCapture log;
    Open()->SetInt("Level", 5);

    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-1")), "an earlier casualty");
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-2-wal")), "the log of another");
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-3")), "not a database");
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt-3-wal")), "its log");
    EXPECT_TRUE(LoggedContaining(log, LogLevel::Error, WithSuffix(File(), ".corrupt-3").string()));
    EXPECT_EQ(Open()->GetInt("Level"), 5);
}

// A directory stands where the file should be. That is a failure to open, not bad content, so Open
// throws and nothing is moved aside.
TEST_F(PreferenceStoreTest, UnopenablePathIsAnErrorAndIsLeftAlone) {
    fs::create_directories(File());
    EXPECT_THROW(Open(), Error);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".corrupt-1")));
}

TEST_F(PreferenceStoreTest, FailedWritesStayInMemoryAndAreRetried) {
    auto store = Open();
    store->SetInt("Kept", 1);
    store->SetInt("Gone", 1);
    {
        LogCapture log;
        // The result is carried out of the inner scope and checked once writing works again.
        bool saved = true;
        {
            DiskFull full;
            store->SetInt("Level", 2);
            store->SetInt("Level", 3);
            store->SetString("Name", "Ada");
            store->DeleteKey("Gone");
            saved = store->Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(store->HasPendingFailures());
        EXPECT_EQ(store->GetInt("Level"), 3);
        EXPECT_EQ(store->GetString("Name"), "Ada");
        EXPECT_FALSE(store->HasKey("Gone"));
        for (const char* key : {"\"Level\"", "\"Name\"", "\"Gone\""}) {
            EXPECT_TRUE(LoggedContaining(log, LogLevel::Error, key)) << key;
        }
        // Level failed twice but is reported once: Level, Name, Gone and the Save make 4.
        EXPECT_EQ(log.Count(LogLevel::Error), 4u) << "once per key, once for the failed Save";

        store->SetInt("Moves", 1); // the next write retries the failed ones first
        EXPECT_FALSE(store->HasPendingFailures());
        EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    }
    store.reset();

    store = Open();
    EXPECT_EQ(store->GetInt("Kept"), 1);
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetString("Name"), "Ada");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Moves"), 1);

    {
        LogCapture log;
        {
            DiskFull full;
            // Both calls fail and are owed to the disk, one error each. The Save below has to
            // repeat them in order, since a delete that ran last would take After with it.
            store->DeleteAll();
            store->SetInt("After", 7); // must land after the delete that is still owed
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingFailures());
    }
    store.reset();

    store = Open();
    EXPECT_FALSE(store->HasKey("Kept"));
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("After"), 7);
}

// The child writes 1500 values, reports through a pipe and is then killed, so no destructor or
// close can help. This covers the death of a process, not a power cut: what was handed to the
// system before the kill is still there.
TEST_F(PreferenceStoreTest, KilledProcessLosesNothingItWrote) {
    constexpr int count = 500;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            // Opened after the fork, because an SQLite connection must not be carried across one.
            auto store = Open();
            for (int i = 0; i < count; ++i) {
                store->SetInt("Int" + std::to_string(i), i * 7);
                store->SetFloat("Float" + std::to_string(i), static_cast<float>(i) / 3.0f);
                store->SetString("String" + std::to_string(i), std::string(static_cast<size_t>(i), 's'));
            }
            const char done = 1;
            if (write(ready[1], &done, 1) == 1) {
                for (;;)
                    pause(); // killed here: no destructor, no close
            }
        } catch (...) {
        }
        // Ends the child without returning into the test runner, where it would carry on with the
        // remaining tests as a second process.
        _exit(1);
    }
    // The parent must give up its copy of the write end. Otherwise read would never see the end of
    // the pipe and would hang if the child died early.
    close(ready[1]);
    char done = 0;
    const ssize_t got = read(ready[0], &done, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // The child is killed and collected before anything is asserted, so a failed check leaves no
    // process behind.
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child failed before its last write";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A clean close would normally have emptied or removed the log. Finding data in it proves that
    // the reads below depend on recovery.
    ASSERT_GT(fs::file_size(WithSuffix(File(), "-wal")), 0u) << "the writes should still sit in the WAL";

    auto store = Open();
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(store->GetInt("Int" + std::to_string(i), -1), i * 7) << i;
        ASSERT_EQ(store->GetFloat("Float" + std::to_string(i), -1.0f), static_cast<float>(i) / 3.0f) << i;
        // String0 is empty, so the default has to be something else for a lost key to be noticed.
        ASSERT_EQ(store->GetString("String" + std::to_string(i), "?"),
                  std::string(static_cast<size_t>(i), 's'))
            << i;
    }
}

} // namespace
