/*
 * Reads one key below HKEY_LOCAL_MACHINE from a line-based text store and answers lookups of its
 * values by name. The one-argument open takes the store path from PATCH_REGISTRY_FILE and hands it
 * to the path overload. That overload walks every line, tracks whether the current bracketed
 * section is the wanted key, and appends each value line inside it to values_. query_value then
 * searches that list, so the last line of a name wins.
 */
#include "platform/win32/registry.h"

#include <cstdlib>
#include <fstream>

#include "common/entry.h"

namespace platform::win32 {

namespace {

// Leading blanks and tabs, and trailing blanks, tabs and carriage returns, are dropped; an
// all-blank line ends empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Any other word, such as "REG_DWORD", gives other.
ValueType type_of(std::string_view word) {
    if (common::equal_nocase(word, "REG_SZ")) return ValueType::string;
    if (common::equal_nocase(word, "REG_EXPAND_SZ")) return ValueType::expand_string;
    return ValueType::other;
}

}  // namespace

std::optional<RegistryKey> RegistryKey::open_local_machine(std::string_view subkey) {
    const char* store = std::getenv("PATCH_REGISTRY_FILE");
    // An unset or empty variable gives nullopt before any file is touched.
    if (!store || !*store) return std::nullopt;
    return open_local_machine(std::filesystem::path(store), subkey);
}

std::optional<RegistryKey> RegistryKey::open_local_machine(const std::filesystem::path& store,
                                                           std::string_view subkey) {
    std::ifstream in(store, std::ios::binary);
    if (!in) return std::nullopt;
    // For example, subkey "SOFTWARE\x" becomes "HKEY_LOCAL_MACHINE\SOFTWARE\x", matched without
    // case against each section's trimmed bracket contents.
    const std::string wanted = "HKEY_LOCAL_MACHINE\\" + std::string(subkey);
    RegistryKey key;
    bool found = false;
    // found outlives each section, so a key that appears in several sections collects the values
    // of all of them.
    bool inside = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        if (text.front() == '[') {
            // A malformed section line fails the whole open, even far from the wanted key.
            if (text.back() != ']') return std::nullopt;
            inside = common::equal_nocase(trimmed(text.substr(1, text.size() - 2)), wanted);
            found = found || inside;
            continue;
        }
        // name=TYPE:data; the data keeps its blanks, only the line end is dropped.
        const std::size_t equals = line.find('=');
        // Value lines are checked everywhere, also before any section or outside the wanted key,
        // and any bad one fails the open.
        if (equals == std::string::npos) return std::nullopt;
        // Only the first colon after '=' splits, so "a=REG_SZ:C:/x" gives type REG_SZ and data
        // "C:/x".
        const std::size_t colon = line.find(':', equals + 1);
        if (colon == std::string::npos) return std::nullopt;
        const std::string_view name = trimmed(std::string_view(line).substr(0, equals));
        const std::string_view type = trimmed(std::string_view(line).substr(equals + 1, colon - equals - 1));
        if (name.empty() || type.empty()) return std::nullopt;
        if (inside) key.values_.emplace_back(std::string(name), RegistryValue{type_of(type), line.substr(colon + 1)});
    }
    // A key that was found but holds no value lines still opens, with an empty list.
    if (in.bad() || !found) return std::nullopt;
    return key;
}

std::optional<RegistryValue> RegistryKey::query_value(std::string_view name) const {
    // A name given twice takes its last line.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (common::equal_nocase(it->first, name)) return it->second;
    return std::nullopt;
}

}  // namespace platform::win32
