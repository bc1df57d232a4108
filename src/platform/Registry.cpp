#include "platform/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/NameOrder.h"

namespace morvel {

namespace {

// Marks a database as ours, so a foreign SQLite file at our path is refused rather than altered.
constexpr std::int32_t storeApplicationId = 0x4D6F7276;  // "Morv"
constexpr int storeSchemaVersion = 1;
// A writer waits this long for another process's transaction before giving up.
constexpr int busyTimeoutMs = 10000;

// Value types, numbered like the registry's own data types.
constexpr int typeString = 1;
constexpr int typeInteger = 4;

constexpr const char* schemaSql = R"sql(
CREATE TABLE keys (
    root    INTEGER NOT NULL,  -- 0 HKEY_CURRENT_USER, 1 HKEY_LOCAL_MACHINE
    lpath   TEXT NOT NULL,     -- whole path in lower case, components joined by a backslash
    lparent TEXT NOT NULL,     -- lpath of the parent key, '' below the root
    name    TEXT NOT NULL,     -- last path component as first spelled
    PRIMARY KEY (root, lpath)
) WITHOUT ROWID;
CREATE INDEX keys_by_parent ON keys (root, lparent);
CREATE TABLE vals (
    root  INTEGER NOT NULL,
    lkey  TEXT NOT NULL,       -- lpath of the key holding the value
    lname TEXT NOT NULL,       -- value name in lower case
    name  TEXT NOT NULL,       -- value name as first spelled
    type  INTEGER NOT NULL,    -- 1 string, 4 32-bit integer
    data  NOT NULL,            -- integer, or the string's bytes as a blob
    UNIQUE (root, lkey, lname)
);
)sql";

// A failed SQLite call, turned into a RegistryError by the store operation that saw it.
struct SqlFailure {
    std::string message;
};

int RootId(RootKey root) {
    return root == RootKey::HKEY_LOCAL_MACHINE ? 1 : 0;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

RegistryError ValueError(const char* what, const std::string& name) {
    return RegistryError(std::string(what) + " '" + name + "'");
}

// Binds, steps and resets one cached statement.
class Query {
public:
    Query(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~Query() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    // Empty texts bind a non-null pointer: a null one would bind SQL NULL.
    Query& Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(m_stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Query& BindBlob(int index, std::string_view bytes) {
        Check(sqlite3_bind_blob(m_stmt, index, bytes.empty() ? "" : bytes.data(),
                                static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw SqlFailure{sqlite3_errmsg(m_db)};
    }
    void Run() {
        while (Step()) {
        }
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    int Type(int column) const { return sqlite3_column_type(m_stmt, column); }
    std::string Bytes(int column) const {
        const void* data = sqlite3_column_blob(m_stmt, column);
        const int size = sqlite3_column_bytes(m_stmt, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw SqlFailure{sqlite3_errmsg(m_db)};
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};

// Path components joined by backslashes; empty components (doubled or trailing backslashes) drop out.
void AppendComponents(std::vector<std::string>& parts, std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
}

std::string JoinComponents(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) path += '\\';
        path += parts[i];
    }
    return path;
}

// Creates each missing folder of an absolute path, new ones readable by the owner only.
void MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            throw RegistryError("Cannot create the settings folder '" + prefix +
                                "': " + std::strerror(errno));
        }
        if (slash == std::string::npos) break;
    }
}

}  // namespace

struct RegistryValue {
    int type = typeInteger;
    std::int64_t integer = 0;
    std::string text;
};

// One SQLite connection to one store file, shared by every accessor of the process. The
// connection opens on first use; every operation holds the mutex, so accessors may live on
// different threads.
class RegistryStore {
public:
    explicit RegistryStore(std::string path) : m_path(std::move(path)) {}
    ~RegistryStore() { Close(); }
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    static std::shared_ptr<RegistryStore> ForPath(const std::string& path) {
        static std::mutex mutex;
        // Kept for the life of the process: accessors are created for every single read, and
        // reopening the database each time would cost far more than the lookup.
        static std::map<std::string, std::shared_ptr<RegistryStore>> stores;
        std::lock_guard lock(mutex);
        auto& store = stores[path];
        if (!store) store = std::make_shared<RegistryStore>(path);
        return store;
    }

    bool KeyExists(int root, const std::string& lpath) {
        if (lpath.empty()) return true;
        return Read([&] {
            return Prepare("SELECT 1 FROM keys WHERE root = ? AND lpath = ?")
                .Bind(1, root)
                .Bind(2, lpath)
                .Step();
        });
    }

    // False when the store refuses the write.
    bool CreateKey(int root, const std::vector<std::string>& parts) {
        return Write([&] { InsertKeyChain(root, parts); });
    }

    std::optional<RegistryValue> ReadValue(int root, const std::string& lkey, const std::string& lname) {
        return Read([&]() -> std::optional<RegistryValue> {
            Query query = Prepare("SELECT type, data FROM vals WHERE root = ? AND lkey = ? AND lname = ?");
            query.Bind(1, root).Bind(2, lkey).Bind(3, lname);
            if (!query.Step()) return std::nullopt;
            RegistryValue value;
            value.type = static_cast<int>(query.Int(0));
            if (query.Type(1) == SQLITE_INTEGER) {
                value.integer = query.Int(1);
            } else {
                value.text = query.Bytes(1);
            }
            return value;
        });
    }

    bool WriteValue(int root, const std::vector<std::string>& keyParts, const std::string& name,
                    const RegistryValue& value) {
        return Write([&] {
            InsertKeyChain(root, keyParts);
            Query query = Prepare(
                "INSERT INTO vals (root, lkey, lname, name, type, data) VALUES (?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (root, lkey, lname) DO UPDATE SET type = excluded.type, data = excluded.data");
            query.Bind(1, root).Bind(2, AsciiLower(JoinComponents(keyParts, keyParts.size())));
            query.Bind(3, AsciiLower(name)).Bind(4, name).Bind(5, value.type);
            if (value.type == typeInteger) {
                query.Bind(6, value.integer);
            } else {
                query.BindBlob(6, value.text);
            }
            query.Run();
        });
    }

    // True when the value existed and is gone.
    bool DeleteValue(int root, const std::string& lkey, const std::string& lname) {
        bool deleted = false;
        const bool written = Write([&] {
            Prepare("DELETE FROM vals WHERE root = ? AND lkey = ? AND lname = ?")
                .Bind(1, root)
                .Bind(2, lkey)
                .Bind(3, lname)
                .Run();
            deleted = sqlite3_changes(m_db) > 0;
        });
        return written && deleted;
    }

    std::vector<std::string> SubKeyNames(int root, const std::string& lkey) {
        return Names("SELECT name FROM keys WHERE root = ? AND lparent = ? ORDER BY lpath", root, lkey);
    }

    std::vector<std::string> ValueNames(int root, const std::string& lkey) {
        return Names("SELECT name FROM vals WHERE root = ? AND lkey = ? ORDER BY rowid", root, lkey);
    }

private:
    // Runs a read; any SQLite failure becomes an error naming the store file.
    template <typename Fn>
    auto Read(Fn&& fn) -> decltype(fn()) {
        std::lock_guard lock(m_mutex);
        Open();
        try {
            return fn();
        } catch (const SqlFailure& failure) {
            throw RegistryError("The settings store " + Quoted(m_path) +
                                " cannot be read: " + failure.message);
        }
    }

    // Runs fn inside one immediate transaction; false (and nothing changed) when SQLite refuses.
    template <typename Fn>
    bool Write(Fn&& fn) {
        std::lock_guard lock(m_mutex);
        Open();
        try {
            Prepare("BEGIN IMMEDIATE").Run();
            fn();
            Prepare("COMMIT").Run();
            return true;
        } catch (const SqlFailure&) {
            if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }

    std::vector<std::string> Names(const char* sql, int root, const std::string& lkey) {
        return Read([&] {
            std::vector<std::string> names;
            Query query = Prepare(sql);
            query.Bind(1, root).Bind(2, lkey);
            while (query.Step()) names.push_back(query.Bytes(0));
            return names;
        });
    }

    // Inserts every key of the path that is missing; existing keys keep their spelling.
    void InsertKeyChain(int root, const std::vector<std::string>& parts) {
        std::string lparent;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string lpath = AsciiLower(JoinComponents(parts, i + 1));
            Prepare("INSERT OR IGNORE INTO keys (root, lpath, lparent, name) VALUES (?, ?, ?, ?)")
                .Bind(1, root)
                .Bind(2, lpath)
                .Bind(3, lparent)
                .Bind(4, parts[i])
                .Run();
            lparent = lpath;
        }
    }

    Query Prepare(const char* sql) {
        sqlite3_stmt*& stmt = m_statements[sql];
        if (!stmt &&
            sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
            throw SqlFailure{sqlite3_errmsg(m_db)};
        }
        return Query(m_db, stmt);
    }

    void Exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw SqlFailure{sqlite3_errmsg(m_db)};
    }

    std::int64_t PragmaValue(const char* sql) {
        Query query = Prepare(sql);
        return query.Step() ? query.Int(0) : 0;
    }

    // Opens the connection if it is not open yet. A file that is not a settings store of ours,
    // or cannot be read, is reported and left exactly as it is.
    void Open() {
        if (m_db) return;
        const std::size_t slash = m_path.rfind('/');
        if (slash != std::string::npos && slash > 0) MakeFolders(m_path.substr(0, slash));
        // A new store is made readable by its owner only: it holds the FTP login. An empty file
        // is a valid empty database.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        if (sqlite3_open_v2(m_path.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            if (m_db && sqlite3_system_errno(m_db) != 0)
                reason += std::string(": ") + std::strerror(sqlite3_system_errno(m_db));
            Close();
            throw OpenError(reason);
        }
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
        try {
            // Reading the header first: a damaged file fails here, before anything is written.
            const std::int64_t applicationId = PragmaValue("PRAGMA application_id");
            const std::int64_t objects = PragmaValue("SELECT count(*) FROM sqlite_schema");
            if (applicationId != storeApplicationId && (applicationId != 0 || objects != 0)) {
                Close();
                throw OpenError("it is not a Morvel settings store");
            }
            if (objects == 0) Initialise();
            // With write-ahead logging every commit stays atomic without a disk flush; a power
            // cut may lose only the last few. Other journal modes keep the full flush.
            bool wal = false;
            {
                Query mode = Prepare("PRAGMA journal_mode");
                wal = mode.Step() && mode.Bytes(0) == "wal";
            }
            if (wal) Exec("PRAGMA synchronous = NORMAL");
            if (PragmaValue("PRAGMA user_version") > storeSchemaVersion) {
                Close();
                throw OpenError("it was written by a newer version of Morvel");
            }
        } catch (const SqlFailure& failure) {
            Close();
            throw OpenError(failure.message);
        }
    }

    // Creates the tables in a new, empty database. Another process may be doing the same at the
    // same moment: the immediate transaction makes one of them wait, and the second finds the
    // tables made.
    void Initialise() {
        Exec("BEGIN IMMEDIATE");
        try {
            if (PragmaValue("SELECT count(*) FROM sqlite_schema") == 0) {
                Exec(schemaSql);
                Exec(("PRAGMA application_id = " + std::to_string(storeApplicationId)).c_str());
                Exec(("PRAGMA user_version = " + std::to_string(storeSchemaVersion)).c_str());
            }
            Exec("COMMIT");
        } catch (const SqlFailure&) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // Write-ahead logging lets readers go on while another process writes. The mode is kept
        // in the file, so only the process that made it needs to succeed here.
        sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }

    RegistryError OpenError(const std::string& reason) const {
        return RegistryError("The settings store " + Quoted(m_path) + " cannot be opened: " + reason +
                             ". The file was left as it is; move it away to start with fresh settings.");
    }

    void Close() {
        for (auto& entry : m_statements) sqlite3_finalize(entry.second);
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    std::mutex m_mutex;
    const std::string m_path;
    sqlite3* m_db = nullptr;
    std::map<const char*, sqlite3_stmt*> m_statements;  // keyed by the SQL literal's address
};

Registry::Registry(RootKey root) : m_root(root), m_store(RegistryStore::ForPath(StorePath())) {}

Registry::~Registry() = default;

void Registry::SetRootKey(RootKey root) {
    CloseKey();
    m_root = root;
}

std::vector<std::string> Registry::Resolve(const std::string& key) const {
    std::vector<std::string> parts;
    if (key.empty() || key.front() != '\\') AppendComponents(parts, m_currentPath);
    AppendComponents(parts, key);
    return parts;
}

bool Registry::OpenKey(const std::string& key, bool canCreate) {
    const std::vector<std::string> parts = Resolve(key);
    const std::string path = JoinComponents(parts, parts.size());
    const std::string lpath = AsciiLower(path);
    if (!m_store->KeyExists(RootId(m_root), lpath) &&
        (!canCreate || !m_store->CreateKey(RootId(m_root), parts))) {
        return false;
    }
    m_currentPath = path;
    m_currentLower = lpath;
    m_open = true;
    m_readOnly = false;
    return true;
}

bool Registry::OpenKeyReadOnly(const std::string& key) {
    const std::vector<std::string> parts = Resolve(key);
    const std::string path = JoinComponents(parts, parts.size());
    const std::string lpath = AsciiLower(path);
    if (!m_store->KeyExists(RootId(m_root), lpath)) return false;
    m_currentPath = path;
    m_currentLower = lpath;
    m_open = true;
    m_readOnly = true;
    return true;
}

bool Registry::KeyExists(const std::string& key) const {
    const std::vector<std::string> parts = Resolve(key);
    return m_store->KeyExists(RootId(m_root), AsciiLower(JoinComponents(parts, parts.size())));
}

void Registry::CloseKey() {
    m_currentPath.clear();
    m_currentLower.clear();
    m_open = false;
    m_readOnly = false;
}

std::string Registry::CurrentPath() const {
    return m_currentPath;
}

bool Registry::ValueExists(const std::string& name) const {
    return m_store->ReadValue(RootId(m_root), m_currentLower, AsciiLower(name)).has_value();
}

std::int32_t Registry::ReadInteger(const std::string& name) const {
    const auto value = m_store->ReadValue(RootId(m_root), m_currentLower, AsciiLower(name));
    if (!value) throw ValueError("Failed to get data for", name);
    if (value->type != typeInteger) throw ValueError("Invalid data type for", name);
    return static_cast<std::int32_t>(value->integer);
}

std::string Registry::ReadString(const std::string& name) const {
    const auto value = m_store->ReadValue(RootId(m_root), m_currentLower, AsciiLower(name));
    if (!value) return {};
    if (value->type != typeString) throw ValueError("Invalid data type for", name);
    return value->text;
}

void Registry::WriteValue(const std::string& name, const RegistryValue& value) {
    if (!m_open || m_readOnly) throw ValueError("Failed to set data for", name);
    std::vector<std::string> parts;
    AppendComponents(parts, m_currentPath);
    if (!m_store->WriteValue(RootId(m_root), parts, name, value))
        throw ValueError("Failed to set data for", name);
}

void Registry::WriteInteger(const std::string& name, std::int32_t value) {
    RegistryValue stored;
    stored.type = typeInteger;
    stored.integer = value;
    WriteValue(name, stored);
}

void Registry::WriteString(const std::string& name, const std::string& value) {
    RegistryValue stored;
    stored.type = typeString;
    stored.text = value;
    WriteValue(name, stored);
}

bool Registry::DeleteValue(const std::string& name) {
    if (!m_open || m_readOnly) return false;
    return m_store->DeleteValue(RootId(m_root), m_currentLower, AsciiLower(name));
}

std::vector<std::string> Registry::GetKeyNames() const {
    return m_store->SubKeyNames(RootId(m_root), m_currentLower);
}

std::vector<std::string> Registry::GetValueNames() const {
    return m_store->ValueNames(RootId(m_root), m_currentLower);
}

std::string Registry::StorePath() {
    std::string config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and ignored.
    if (xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : "";
        }
        config = std::string(home) + "/.config";
    }
    while (config.size() > 1 && config.back() == '/') config.pop_back();
    return config + "/morvel/registry.sqlite3";
}

}  // namespace morvel
