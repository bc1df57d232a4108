/*
 * Exercises a settings store that keeps backslash-separated keys and typed values in an SQLite
 * file under the folder named by XDG_CONFIG_HOME. The fixture points that variable at a fresh
 * temporary folder in SetUp and restores or unsets it in TearDown, so each test starts with no
 * store file. The tests cover round trips through new accessors, case-insensitive names, relative
 * and absolute key paths, separate roots, the error texts, and concurrent writers in threads and
 * in separate processes. Damaged, foreign or unreadable store files must be reported without being
 * changed. RunRegistryWriter is the child entry point for the two-process test, reached by
 * starting this binary again with --registry-writer.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "TempDir.h"
#include "platform/Registry.h"

namespace morvel::test {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by the parent test and RunRegistryWriter, so the parent can expect exactly 2 × 250 = 500
// values under Shared.
constexpr int writesPerProcess = 250;

// Every test gets its own empty settings folder.
class RegistryTest : public ::testing::Test {
protected:
    // The old value goes into an optional, so TearDown can tell a variable that was unset from one
    // that was set to an empty string.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_oldConfig = old;
        ::setenv("XDG_CONFIG_HOME", m_dir.Path().c_str(), 1);
    }
    // Restores the environment, because Registry::StorePath reads XDG_CONFIG_HOME and later tests
    // would otherwise reach this test's deleted folder.
    void TearDown() override {
        if (m_oldConfig) {
            ::setenv("XDG_CONFIG_HOME", m_oldConfig->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    std::string StoreFile() const { return m_dir.File("morvel/registry.sqlite3"); }

    TempDir m_dir;
    std::optional<std::string> m_oldConfig;
};

// Turns a thrown RegistryError into its what() text so that EXPECT_EQ can compare messages; any
// other exception type passes through.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RegistryError& error) {
        return error.what();
    }
    return "(no error)";
}

// The store folder must be created owner-only (0700) and the file owner read/write only (0600). A
// relative XDG_CONFIG_HOME is ignored and the path falls back to HOME/.config.
TEST_F(RegistryTest, StoreLivesInTheConfigFolder) {
    EXPECT_EQ(Registry::StorePath(), StoreFile());
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("Software", true));
    reg.WriteInteger("x", 1);
    struct stat info {};
    ASSERT_EQ(::stat(m_dir.File("morvel").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(StoreFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // With HOME unset this is empty, so the expected path starts at "/.config".
    const std::string home = ::getenv("HOME") ? ::getenv("HOME") : "";
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Registry::StorePath(), home + "/.config/morvel/registry.sqlite3");
}

TEST_F(RegistryTest, ValuesRoundTripThroughANewAccessor) {
    // The explicit length of 24 keeps the embedded NUL and the literal's closing NUL, which the
    // C-string constructor would stop at; together with 0xE9, 0xFF and CRLF it checks that string
    // values are stored byte for byte.
    const std::string bytes("nul\0, high \xE9\xFF, break \r\n", 24);
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\The Palvern Team\\Morvel", true));
        reg.WriteInteger("Port", 21);
        reg.WriteInteger("Min", INT32_MIN);
        reg.WriteInteger("Max", INT32_MAX);
        reg.WriteInteger("None", static_cast<std::int32_t>(0x1FFFFFFF));
        reg.WriteString("Host", "ftp.example.org");
        reg.WriteString("Empty", "");
        reg.WriteString("Bytes", bytes);
        // Rewriting Port leaves it first in GetValueNames, which lists values in the order they
        // were first written.
        reg.WriteInteger("Port", 2121);  // overwrite keeps the value's place
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\The Palvern Team\\Morvel"));
    EXPECT_EQ(reg.ReadInteger("Port"), 2121);
    EXPECT_EQ(reg.ReadInteger("Min"), INT32_MIN);
    EXPECT_EQ(reg.ReadInteger("Max"), INT32_MAX);
    EXPECT_EQ(reg.ReadInteger("None"), 0x1FFFFFFF);
    EXPECT_EQ(reg.ReadString("Host"), "ftp.example.org");
    EXPECT_TRUE(reg.ValueExists("Empty"));
    EXPECT_EQ(reg.ReadString("Empty"), "");
    EXPECT_EQ(reg.ReadString("Bytes"), bytes);
    EXPECT_THAT(reg.GetValueNames(), ElementsAre("Port", "Min", "Max", "None", "Host", "Empty", "Bytes"));
}

// A second OpenKey that differs only in case reaches the same key. CurrentPath echoes the new
// spelling, but stored key and value names keep the spelling they were created with.
TEST_F(RegistryTest, KeysAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\The Palvern Team\\Highlighters\\C++\\Comment", true));
    reg.WriteInteger("Foreground", 0x008000);

    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\the palvern team\\highlighters\\c++\\COMMENT", true));
    EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\the palvern team\\highlighters\\c++\\COMMENT");
    EXPECT_TRUE(reg.ValueExists("FOREGROUND"));
    EXPECT_EQ(reg.ReadInteger("foreground"), 0x008000);
    reg.WriteInteger("FOREGROUND", 0x0000FF);
    // Writing FOREGROUND updates the existing value instead of adding a second one.
    EXPECT_THAT(reg.GetValueNames(), ElementsAre("Foreground"));
    EXPECT_EQ(reg.ReadInteger("Foreground"), 0x0000FF);

    ASSERT_TRUE(reg.OpenKeyReadOnly("\\software"));
    EXPECT_THAT(reg.GetKeyNames(), ElementsAre("The Palvern Team"));
    // On a key opened read-only, DeleteValue reports false instead of throwing.
    EXPECT_TRUE(reg.DeleteValue("x") == false);  // read-only
}

TEST_F(RegistryTest, PathsAreRelativeToTheCurrentKeyUnlessTheyStartWithABackslash) {
    Registry reg;
    EXPECT_EQ(reg.CurrentPath(), "");
    ASSERT_TRUE(reg.OpenKey("Software\\Lang", true));
    ASSERT_TRUE(reg.OpenKey("Comment", true));  // relative
    EXPECT_EQ(reg.CurrentPath(), "Software\\Lang\\Comment");
    reg.WriteInteger("Style", 1);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Lang", false));  // absolute
    // A trailing backslash is dropped, so this opens Software\Lang\String.
    ASSERT_TRUE(reg.OpenKey("String\\", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Lang\\String");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Lang\\Key\\Deeper", true));  // creates the parents too

    // How highlighters walk their attribute keys: remember the path, step into a sub-key,
    // come back absolutely.
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Lang"));
    // CurrentPath has no leading backslash, so a backslash is prepended below to make the saved
    // path absolute again.
    const std::string saved = reg.CurrentPath();
    ASSERT_TRUE(reg.OpenKeyReadOnly("comment"));
    EXPECT_EQ(reg.ReadInteger("Style"), 1);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\" + saved));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Lang");
    // Sub-keys come back in alphabetical order, not in the creation order Comment, String, Key.
    EXPECT_THAT(reg.GetKeyNames(), ElementsAre("Comment", "Key", "String"));  // immediate sub-keys only
    EXPECT_TRUE(reg.KeyExists("Key\\Deeper"));
    EXPECT_TRUE(reg.KeyExists("\\Software"));
    // Deeper exists only under Key, not directly under Software\Lang.
    EXPECT_FALSE(reg.KeyExists("Deeper"));

    // After CloseKey the accessor is back at the root, where the only sub-key is Software.
    reg.CloseKey();
    EXPECT_EQ(reg.CurrentPath(), "");
    EXPECT_THAT(reg.GetKeyNames(), ElementsAre("Software"));
}

// Opening with create set to false, or read-only, fails on a missing path and creates nothing, not
// even its first part.
TEST_F(RegistryTest, MissingKeysAreNotOpenedAndNotCreated) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software", true));
    EXPECT_FALSE(reg.OpenKeyReadOnly("No\\Such\\Key"));
    EXPECT_FALSE(reg.OpenKey("\\No\\Such\\Key", false));
    EXPECT_EQ(reg.CurrentPath(), "Software");  // a failed open keeps the current key
    EXPECT_FALSE(reg.KeyExists("\\No"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\No"));
}

// ReadString of a missing value returns an empty string, while ReadInteger throws. A value read as
// the other type throws, and the message quotes the name as the caller spelled it.
TEST_F(RegistryTest, ErrorMessagesNameTheValue) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Morvel", true));
    reg.WriteString("Host", "h");
    reg.WriteInteger("Port", 21);

    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_EQ(ErrorOf([&] { reg.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");
    EXPECT_EQ(ErrorOf([&] { reg.ReadInteger("Host"); }), "Invalid data type for 'Host'");
    EXPECT_EQ(ErrorOf([&] { reg.ReadString("Port"); }), "Invalid data type for 'Port'");

    // A value changes type when written with the other type.
    reg.WriteString("Port", "21");
    EXPECT_EQ(reg.ReadString("Port"), "21");
    EXPECT_EQ(ErrorOf([&] { reg.ReadInteger("port"); }), "Invalid data type for 'port'");

    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Morvel"));
    // Writes through a read-only key, or with no key open after CloseKey, throw and leave the
    // stored value unchanged.
    EXPECT_EQ(ErrorOf([&] { reg.WriteInteger("Port", 1); }), "Failed to set data for 'Port'");
    EXPECT_EQ(ErrorOf([&] { reg.WriteString("Host", "x"); }), "Failed to set data for 'Host'");
    EXPECT_EQ(reg.ReadString("Host"), "h");
    reg.CloseKey();
    EXPECT_EQ(ErrorOf([&] { reg.WriteInteger("Port", 1); }), "Failed to set data for 'Port'");
}

// The delete matches "A" to "a" regardless of case; a second delete returns false because the
// value is gone.
TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteInteger("a", 1);
    reg.WriteInteger("b", 2);
    EXPECT_TRUE(reg.DeleteValue("A"));
    EXPECT_FALSE(reg.DeleteValue("a"));
    EXPECT_FALSE(reg.ValueExists("a"));
    EXPECT_EQ(reg.ReadInteger("b"), 2);
}

// Each root is a separate tree, and SetRootKey closes the open key, so CurrentPath becomes empty.
TEST_F(RegistryTest, RootsAreSeparateAndSwitchingRootClosesTheKey) {
    Registry machine(RootKey::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey("\\Software\\Vendor", true));
    machine.WriteInteger("Colour", 5);

    Registry user;
    EXPECT_FALSE(user.KeyExists("\\Software\\Vendor"));
    ASSERT_TRUE(user.OpenKey("\\Software", true));
    user.SetRootKey(RootKey::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(user.GetRootKey(), RootKey::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(user.CurrentPath(), "");
    ASSERT_TRUE(user.OpenKeyReadOnly("Software\\Vendor"));
    EXPECT_EQ(user.ReadInteger("Colour"), 5);
}

// Four threads each write 100 distinct values through short-lived accessors. All 400 must survive,
// and reading them with an upper-case T also checks case-insensitive lookup.
TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing) {
    constexpr int threads = 4;
    constexpr int writes = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < writes; ++i) {
                Registry reg;  // one accessor per write, as highlighters use them
                if (reg.OpenKey("\\Shared", true))
                    reg.WriteInteger("t" + std::to_string(t) + "_" + std::to_string(i), i);
            }
        });
    }
    for (auto& worker : workers) worker.join();
    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Shared"));
    EXPECT_EQ(reg.GetValueNames().size(), static_cast<std::size_t>(threads * writes));
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < writes; ++i)
            ASSERT_EQ(reg.ReadInteger("T" + std::to_string(t) + "_" + std::to_string(i)), i);
    }
}

// Two real processes (this test binary started again with --registry-writer) write distinct
// values into the same key at the same time; afterwards every value must be there.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    {
        // The store and the Shared key are created before forking, so the children only open an
        // existing file.
        Registry reg;  // the store exists before the writers start, as it does in real use
        ASSERT_TRUE(reg.OpenKey("\\Shared", true));
    }
    // The children block reading the gate until every write end is closed. The parent closes its
    // ends only after both forks, so both writers start together.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (const char* name : {"first", "second"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each child closes its copy of the write end first; otherwise its own read would never
        // see end-of-file.
        if (pid == 0) {
            ::close(gate[1]);
            const std::string fd = std::to_string(gate[0]);
            ::execl("/proc/self/exe", "test_platform", "--registry-writer", name, fd.c_str(), nullptr);
            ::_exit(127);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // opens the gate: both writers start together
    // Each writer must exit normally with status 0. Nonzero codes come from RunRegistryWriter (1,
    // 2, 3) or from a failed execl (127).
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Shared"));
    EXPECT_EQ(reg.GetValueNames().size(), 2u * writesPerProcess);
    for (const std::string name : {"first", "second"}) {
        for (int i = 0; i < writesPerProcess; ++i) {
            ASSERT_EQ(reg.ReadInteger(name + std::to_string(i)), i) << name << i;
        }
        // Each writer also rewrote its own key's "last" on every step, so the last value must come
        // from step 249.
        ASSERT_TRUE(reg.OpenKeyReadOnly("\\Own\\" + name));
        EXPECT_EQ(reg.ReadString("last"), name + std::to_string(writesPerProcess - 1));
        ASSERT_TRUE(reg.OpenKeyReadOnly("\\Shared"));
    }
}

// 8192 seeded random bytes make a file SQLite rejects. Both calls must name the quoted path in the
// error, leave the bytes as they were, and create nothing else in the folder.
TEST_F(RegistryTest, DamagedStoreIsReportedAndLeftAlone) {
    std::filesystem::create_directories(m_dir.File("morvel"));
    std::string garbage(8192, '\0');
    std::mt19937 random(7);
    std::generate(garbage.begin(), garbage.end(), [&] { return static_cast<char>(random()); });
    WriteAll(StoreFile(), garbage);

    Registry reg;
    const std::string error = ErrorOf([&] { reg.OpenKey("\\Software", true); });
    EXPECT_THAT(error, HasSubstr("'" + StoreFile() + "'"));
    EXPECT_THAT(error, HasSubstr("not a database"));
    EXPECT_THAT(ErrorOf([&] { reg.ValueExists("x"); }), HasSubstr(StoreFile()));
    EXPECT_EQ(ReadAll(StoreFile()), garbage);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.File("morvel")), {}), 1);

    // Once the user moves the file away, the store starts afresh.
    std::filesystem::rename(StoreFile(), StoreFile() + ".bad");
    ASSERT_TRUE(reg.OpenKey("\\Software", true));
    reg.WriteInteger("x", 1);
    EXPECT_EQ(reg.ReadInteger("x"), 1);
}

// A valid SQLite file that holds other tables must be refused with its own message and keep its
// bytes.
TEST_F(RegistryTest, ForeignDatabaseIsRefusedAndLeftAlone) {
    std::filesystem::create_directories(m_dir.File("morvel"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadAll(StoreFile());

    Registry reg;
    EXPECT_THAT(ErrorOf([&] { reg.KeyExists("\\Software"); }), HasSubstr("not a Morvel settings store"));
    EXPECT_EQ(ReadAll(StoreFile()), before);
}

// A directory at the store path makes the open fail, and the error must quote the path; the
// directory is left in place.
TEST_F(RegistryTest, UnreadableStoreIsReported) {
    // A folder in the file's place cannot be read by anyone, root included.
    std::filesystem::create_directories(StoreFile());
    Registry reg;
    EXPECT_THAT(ErrorOf([&] { reg.OpenKeyReadOnly("\\Software"); }), HasSubstr("'" + StoreFile() + "'"));
    EXPECT_TRUE(std::filesystem::is_directory(StoreFile()));
}

// The read permission is removed from a copy and restored before the bytes are compared, since
// ReadAll could not read the file while its mode was 0.
TEST_F(RegistryTest, StoreWithoutReadPermissionIsReportedAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software", true));
        reg.WriteInteger("x", 1);
    }
    // A copy at a second store path, so that the connection already open is not reused.
    const TempDir other;
    ::setenv("XDG_CONFIG_HOME", other.Path().c_str(), 1);
    std::filesystem::create_directories(other.File("morvel"));
    const std::string file = other.File("morvel/registry.sqlite3");
    std::filesystem::copy_file(StoreFile(), file);
    const std::string before = ReadAll(file);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);

    Registry reg;
    EXPECT_THAT(ErrorOf([&] { reg.OpenKeyReadOnly("\\Software"); }), HasSubstr("'" + file + "'"));
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(ReadAll(file), before);
}

}  // namespace

// The writer process of TwoProcessesWritingAtOnceLoseNothing: waits until the gate pipe closes,
// then writes its values, each through its own accessor and transaction.
int RunRegistryWriter(int argc, char** argv) {
    // Expects the program name, the flag, the writer's name and the gate's file descriptor. It
    // returns 2 on bad arguments, 3 when a key cannot be opened, 1 on a RegistryError and 0 on
    // success.
    if (argc != 4) return 2;
    const std::string name = argv[2];
    const int gate = std::atoi(argv[3]);
    char byte;
    // read returns 0 once every write end of the gate is closed, and −1 on error; either ends the
    // wait.
    while (::read(gate, &byte, 1) > 0) {
    }
    try {
        for (int i = 0; i < writesPerProcess; ++i) {
            Registry reg;
            if (!reg.OpenKey("\\Shared", true)) return 3;
            reg.WriteInteger(name + std::to_string(i), i);
            if (!reg.OpenKey("\\Own\\" + name, true)) return 3;
            reg.WriteString("last", name + std::to_string(i));
        }
    } catch (const RegistryError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace morvel::test
