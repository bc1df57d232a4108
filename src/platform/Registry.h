#pragma once
// The per-user settings store: a hierarchical registry of keys holding 32-bit integer and string
// values, kept in one SQLite database per user ($XDG_CONFIG_HOME/morvel/registry.sqlite3, default
// ~/.config). Key paths and value names compare without regard to case, as a registry does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace morvel {

enum class RootKey { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// A failed registry operation: a wrong value type, a value that cannot be read or written, or a
// store file that cannot be opened (damaged, unreadable); the message says which.
class RegistryError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

class RegistryStore;
struct RegistryValue;

// Accessor over the store, with the operations of a classic registry class. A path that starts
// with a backslash is absolute (from the root); any other path is relative to the current key.
// Every write is its own transaction, so concurrent writers (also in other processes) lose nothing.
class Registry {
public:
    explicit Registry(RootKey root = RootKey::HKEY_CURRENT_USER);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void SetRootKey(RootKey root);
    RootKey GetRootKey() const { return m_root; }

    // Opens the key; with canCreate the key (and its parents) are created when missing. False
    // when the key does not exist and may not be created.
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    bool KeyExists(const std::string& key) const;
    void CloseKey();
    // The current key's path without a leading backslash, as it was given when opened (the
    // stored spelling of each existing key component is kept); empty at the root.
    std::string CurrentPath() const;

    bool ValueExists(const std::string& name) const;
    // "Failed to get data for '%s'" when the value is missing, "Invalid data type for '%s'" when
    // it holds a string.
    std::int32_t ReadInteger(const std::string& name) const;
    // Empty when the value is missing; "Invalid data type for '%s'" when it holds an integer.
    std::string ReadString(const std::string& name) const;
    // "Failed to set data for '%s'" when no key is open, the key is open read-only or the
    // store refuses the write.
    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteString(const std::string& name, const std::string& value);
    bool DeleteValue(const std::string& name);
    std::vector<std::string> GetKeyNames() const;
    std::vector<std::string> GetValueNames() const;

    // Path of the store file for the current user, from XDG_CONFIG_HOME or HOME.
    static std::string StorePath();

private:
    // The components of a key path given to OpenKey and friends, made absolute.
    std::vector<std::string> Resolve(const std::string& key) const;
    void WriteValue(const std::string& name, const RegistryValue& value);

    RootKey m_root;
    std::string m_currentPath;
    std::string m_currentLower;  // m_currentPath in lower case, as the store looks keys up
    bool m_open = false;
    bool m_readOnly = false;
    std::shared_ptr<RegistryStore> m_store;
};

}  // namespace morvel
