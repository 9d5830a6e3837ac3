#pragma once
// A registry kept in a text file.
//
// The store is the file named by PATCH_REGISTRY_FILE. It holds keys in brackets, each
// followed by its values, one a line as name=TYPE:data:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\vemo-GmbH]
//     ZAZEVOR=REG_EXPAND_SZ:%HOME%/kvx
//
// Key paths and value names are compared without regard to case; TYPE is REG_SZ,
// REG_EXPAND_SZ or any other word (a value of another type); the data is the rest of the line
// (it may be empty). Empty lines and lines beginning with ";" or "#" are comments. A missing
// variable or file, a line of another form, or a missing key makes the key fail to open.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::win32 {

enum class ValueType { string, expand_string, other };

struct RegistryValue {
    ValueType type = ValueType::other;
    std::string data;
};

class RegistryKey {
public:
    // Opens a key below HKEY_LOCAL_MACHINE ("SOFTWARE\vemo-GmbH") for reading its values.
    static std::optional<RegistryKey> open_local_machine(std::string_view subkey);

    // The same from a given store file (the variable names the store of a run).
    static std::optional<RegistryKey> open_local_machine(const std::filesystem::path& store, std::string_view subkey);

    // The value of that name, nullopt when the key has none.
    std::optional<RegistryValue> query_value(std::string_view name) const;

private:
    std::vector<std::pair<std::string, RegistryValue>> values_;  // in the order of the store
};

}  // namespace platform::win32
