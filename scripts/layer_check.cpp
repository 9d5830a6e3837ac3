// The layer check of the source tree (scripts/check_layers.sh builds and runs it).
//
//   layer_check ROOT
//
// It reads the table of rooms from the "```layers" block of ROOT/README.md: one line per folder,
// lowest first, with the room's door (its one entry header), and the rooms it may use. It then
// reads every planeframe_library(... DEPENDS ...) of every CMakeLists.txt and every quoted
// #include of every source file, at every depth, and refuses
//   - a library edge or an include that runs up the table (to a room the line does not name),
//   - a cycle in the libraries' link graph,
//   - a library edge that no include uses (no source of the room includes a header of the
//     room it links), so that the link graph says what the code needs,
//   - an include of another room's inner header (anything but its door), unless it is one of the
//     remaining ones listed in ROOT/scripts/inner_includes.txt; a listed one that is gone is
//     refused too, so the list only shrinks,
//   - a folder with sources that no line of the table covers.
// The tests of a folder (tests/X) may include the inner headers of the rooms at or below X.
//
// Table words: a door "-" marks a folder that is no room (a program's main, the tests), "data" a
// folder of data that is not read at all; "..." after a folder covers the folders below it that
// have no line of their own; the uses "*" allow every room, "-" none.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Row {
    std::string folder;
    bool subtree = false;  // "folder/..."
    std::string door;      // file name of the entry header; empty: no room
    bool data = false;     // not read
    bool any = false;      // may use every room
    std::set<std::string> uses;
    int line = 0;
};

struct Table {
    std::vector<Row> rows;  // lowest first
    std::map<std::string, std::size_t> by_folder;
};

struct Findings {
    std::vector<std::string> lines;
    void add(std::string text) { lines.push_back(std::move(text)); }
};

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::optional<Table> read_table(const fs::path& readme, Findings& findings) {
    std::ifstream in(readme);
    if (!in) {
        findings.add(readme.string() + ": cannot be read (it holds the table of rooms)");
        return std::nullopt;
    }
    Table table;
    bool inside = false, found = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!inside) {
            if (line.rfind("```layers", 0) == 0) inside = found = true;
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            inside = false;
            break;
        }
        auto words = words_of(line);
        if (words.empty() || words[0] == "#" || words[0] == "room") continue;
        if (words.size() < 3) {
            findings.add("README.md:" + std::to_string(number) + ": a table line needs a folder, a door and its uses");
            continue;
        }
        Row row;
        row.line = number;
        row.folder = words[0];
        if (row.folder.size() > 4 && row.folder.ends_with("/...")) {
            row.subtree = true;
            row.folder.resize(row.folder.size() - 4);
        }
        if (words[1] == "data") {
            row.data = true;
        } else if (words[1] != "-") {
            row.door = words[1];
        }
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (words[i] == "*") {
                row.any = true;
            } else if (words[i] != "-") {
                row.uses.insert(words[i]);
            }
        }
        if (table.by_folder.contains(row.folder)) {
            findings.add("README.md:" + std::to_string(number) + ": " + row.folder + " has a second line");
            continue;
        }
        table.by_folder[row.folder] = table.rows.size();
        table.rows.push_back(std::move(row));
    }
    if (!found) {
        findings.add("README.md: no ```layers block (the table of rooms)");
        return std::nullopt;
    }
    return table;
}

// The line that covers a folder: its own, else the nearest folder above it marked "...".
const Row* row_of(const Table& table, const std::string& folder) {
    if (auto it = table.by_folder.find(folder); it != table.by_folder.end()) return &table.rows[it->second];
    for (std::string up = folder; !up.empty();) {
        auto slash = up.rfind('/');
        up = slash == std::string::npos ? std::string() : up.substr(0, slash);
        if (auto it = table.by_folder.find(up); it != table.by_folder.end() && table.rows[it->second].subtree) {
            return &table.rows[it->second];
        }
    }
    return nullptr;
}

// Every name a line uses must be a room above it: the table is the order of the layers.
void check_table(const Table& table, const fs::path& root, Findings& findings) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        for (const auto& use : row.uses) {
            auto it = table.by_folder.find(use);
            if (it == table.by_folder.end() || table.rows[it->second].door.empty()) {
                findings.add("README.md:" + std::to_string(row.line) + ": " + row.folder + " uses " + use +
                             ", which is no room of the table");
            } else if (it->second > i) {
                findings.add("README.md:" + std::to_string(row.line) + ": " + row.folder + " uses " + use +
                             ", which stands below it in the table");
            }
        }
        if (!row.door.empty() && !fs::is_regular_file(root / row.folder / row.door)) {
            findings.add("README.md:" + std::to_string(row.line) + ": the door " + row.folder + "/" + row.door +
                         " does not exist");
        }
    }
}

std::string relative_to(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

bool is_source(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

struct Tree {
    std::vector<std::string> sources;      // relative paths, sorted
    std::vector<std::string> cmake_files;  // relative paths, sorted
    std::set<std::string> uncovered;       // folders with sources that no line covers
};

Tree walk_tree(const fs::path& root, const Table& table) {
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto& path = it->path();
        std::string rel = relative_to(path, root);
        if (it->is_directory()) {
            auto name = path.filename().string();
            const Row* row = row_of(table, rel);
            // A build folder is not read: the ones at the top of the tree named build*, and every
            // CMake build tree wherever it lies and whatever its name (bench-build, a build of
            // a bench or an old commit), known by its CMakeCache.txt. A folder of data is not read.
            bool build = (it.depth() == 0 && name.starts_with("build")) || fs::exists(path / "CMakeCache.txt");
            if (name.starts_with(".") || build || (row && row->data)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        if (path.filename() == "CMakeLists.txt") tree.cmake_files.push_back(rel);
        if (!is_source(path)) continue;
        tree.sources.push_back(rel);
        std::string folder = relative_to(path.parent_path(), root);
        if (folder == ".") folder.clear();
        if (!row_of(table, folder)) tree.uncovered.insert(folder.empty() ? "." : folder);
    }
    std::sort(tree.sources.begin(), tree.sources.end());
    std::sort(tree.cmake_files.begin(), tree.cmake_files.end());
    return tree;
}

// --- the link graph ---

struct Library {
    std::string target;
    std::string folder;
    std::string file;
    std::vector<std::string> depends;
};

std::string without_comments(std::istream& in) {
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        text += line;
        text += '\n';
    }
    return text;
}

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<Library> read_libraries(const fs::path& root, const Tree& tree, Findings& findings) {
    static const std::string call = "planeframe_library";
    std::vector<Library> libraries;
    for (const auto& file : tree.cmake_files) {
        std::ifstream in(root / file);
        std::string text = without_comments(in);
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + call.size())) {
            if (at > 0 && is_name_char(text[at - 1])) continue;
            std::size_t open = at + call.size();
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
            if (open >= text.size() || text[open] != '(') continue;
            std::size_t close = text.find(')', open);
            if (close == std::string::npos) {
                findings.add(file + ": planeframe_library( is not closed");
                break;
            }
            auto words = words_of(text.substr(open + 1, close - open - 1));
            if (words.empty()) continue;
            Library library{words[0], fs::path(file).parent_path().generic_string(), file, {}};
            bool depends = false;
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (words[i] == "DEPENDS" || words[i] == "SYSTEM") {
                    depends = words[i] == "DEPENDS";
                } else if (depends) {
                    library.depends.push_back(words[i]);
                }
            }
            libraries.push_back(std::move(library));
        }
    }
    return libraries;
}

std::string may_use(const Row& row) {
    if (row.any) return " every room";
    std::string text;
    for (const auto& use : row.uses) text += " " + use;
    return text.empty() ? " nothing" : text;
}

using Edge = std::pair<std::string, std::string>;  // target, dependency

// Returns the edges it refused, which the check of unused edges passes over.
std::set<Edge> check_links(const Table& table, const std::vector<Library>& libraries, Findings& findings) {
    std::set<Edge> refused;
    std::map<std::string, const Library*> by_target;
    for (const auto& library : libraries) {
        if (!by_target.emplace(library.target, &library).second) {
            findings.add(library.file + ": the library " + library.target + " is declared a second time");
        }
    }
    for (const auto& library : libraries) {
        const Row* row = row_of(table, library.folder);
        if (!row || row->door.empty()) {
            findings.add(library.file + ": " + library.folder + " declares the library " + library.target +
                         " but is no room of the table");
            continue;
        }
        for (const auto& dep : library.depends) {
            auto it = by_target.find(dep);
            if (it == by_target.end()) {
                findings.add(library.file + ": " + library.target + " depends on " + dep +
                             ", which is no library of the tree (outside libraries go after SYSTEM)");
                continue;
            }
            const std::string& to = it->second->folder;
            if (to != row->folder && !row->any && !row->uses.contains(to)) {
                findings.add(library.file + ": " + library.target + " depends on " + dep + " (" + to + "), but " +
                             row->folder + " may use only:" + may_use(*row));
                refused.insert({library.target, dep});
            }
        }
    }

    // Depth-first search; a dependency met while still on the path closes a cycle.
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::string> reported;
    auto visit = [&](auto&& self, const std::string& target) -> void {
        state[target] = 1;
        path.push_back(target);
        for (const auto& dep : by_target.at(target)->depends) {
            if (!by_target.contains(dep)) continue;
            if (state[dep] == 1) {
                auto from = std::find(path.begin(), path.end(), dep);
                std::vector<std::string> cycle(from, path.end());
                auto lowest = std::min_element(cycle.begin(), cycle.end());
                std::rotate(cycle.begin(), lowest, cycle.end());
                std::string text;
                for (const auto& t : cycle) text += t + " -> ";
                text += cycle.front();
                if (reported.insert(text).second) findings.add("link cycle: " + text);
            } else if (state[dep] == 0) {
                self(self, dep);
            }
        }
        path.pop_back();
        state[target] = 2;
    };
    for (const auto& [target, library] : by_target) {
        if (state[target] == 0) visit(visit, target);
    }
    return refused;
}

// --- the includes ---

struct Include {
    std::string file;
    int line;
    std::string header;
};

std::optional<std::string> quoted_include(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return std::nullopt;
    std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(i + 1, end - i - 1);
}

std::vector<Include> read_includes(const fs::path& root, const Tree& tree) {
    std::vector<Include> includes;
    for (const auto& file : tree.sources) {
        std::ifstream in(root / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (auto header = quoted_include(line)) includes.push_back({file, number, *header});
        }
    }
    return includes;
}

using Pair = std::pair<std::string, std::string>;  // file, header

// The listed includes with their line numbers.
std::map<Pair, int> read_list(const fs::path& path, Findings& findings) {
    std::map<Pair, int> listed;
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto words = words_of(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        if (words.size() != 2) {
            findings.add("scripts/inner_includes.txt:" + std::to_string(number) + ": a line names a file and a header");
            continue;
        }
        listed[{words[0], words[1]}] = number;
    }
    return listed;
}

// May the tests in `folder` (tests/X/...) reach into `room`? They may for the rooms at or below X.
bool tests_of(const std::string& folder, const std::string& room) {
    if (!folder.starts_with("tests/")) return false;
    std::string mirrored = folder.substr(6);
    return room == mirrored || room.starts_with(mirrored + "/");
}

void check_includes(const fs::path& root, const Table& table, const std::vector<Include>& includes,
                    const fs::path& list_file, Findings& findings) {
    std::map<Pair, int> listed = read_list(list_file, findings);
    std::set<Pair> seen;
    for (const auto& inc : includes) {
        std::string folder = fs::path(inc.file).parent_path().generic_string();
        fs::path header_path(inc.header);
        std::string dir = header_path.parent_path().generic_string();
        // A header of the tree, named from its root; a neighbour in the own folder has no folder part.
        if (dir.empty() || !fs::is_regular_file(root / header_path)) continue;
        const Row* from = row_of(table, folder);
        const Row* to = row_of(table, dir);
        if (!from || !to || from == to) continue;
        std::string where = inc.file + ":" + std::to_string(inc.line) + ": includes " + inc.header;
        // The folders that are no room (tests, benchmarks) reach each other only from lines that allow all.
        if (to->door.empty()) {
            if (!from->any) findings.add(where + ", but " + to->folder + " is no room");
            continue;
        }
        if (!from->any && !from->uses.contains(to->folder)) {
            findings.add(where + ", but " + from->folder + " may use only:" + may_use(*from));
            continue;
        }
        if (header_path.filename() == to->door || tests_of(folder, to->folder)) continue;
        Pair pair{inc.file, inc.header};
        if (listed.contains(pair)) {
            seen.insert(pair);
        } else {
            findings.add(where + ", an inner header of " + to->folder + " (its door is " + to->folder + "/" + to->door +
                         ")");
        }
    }
    for (const auto& [pair, number] : listed) {
        if (!seen.contains(pair)) {
            findings.add("scripts/inner_includes.txt:" + std::to_string(number) + ": " + pair.first +
                         " no longer includes " + pair.second + ": remove the line");
        }
    }
}

// The rooms whose headers the sources of each room include, found as the include check finds them.
std::map<const Row*, std::set<const Row*>> rooms_included(const fs::path& root, const Table& table,
                                                          const std::vector<Include>& includes) {
    std::map<const Row*, std::set<const Row*>> reached;
    for (const auto& inc : includes) {
        fs::path header_path(inc.header);
        std::string dir = header_path.parent_path().generic_string();
        if (dir.empty() || !fs::is_regular_file(root / header_path)) continue;
        const Row* from = row_of(table, fs::path(inc.file).parent_path().generic_string());
        const Row* to = row_of(table, dir);
        if (from && to && from != to) reached[from].insert(to);
    }
    return reached;
}

// A library edge that the table allows but no include of the room uses.
void check_unused_edges(const fs::path& root, const Table& table, const std::vector<Library>& libraries,
                        const std::vector<Include>& includes, const std::set<Edge>& refused, Findings& findings) {
    std::map<std::string, const Library*> by_target;
    for (const auto& library : libraries) by_target.emplace(library.target, &library);
    auto reached = rooms_included(root, table, includes);
    for (const auto& library : libraries) {
        const Row* from = row_of(table, library.folder);
        if (!from || from->door.empty()) continue;
        for (const auto& dep : library.depends) {
            auto it = by_target.find(dep);
            if (it == by_target.end() || refused.contains({library.target, dep})) continue;
            const Row* to = row_of(table, it->second->folder);
            if (!to || to == from || reached[from].contains(to)) continue;
            findings.add(library.file + ": " + library.target + " depends on " + dep + " (" + to->folder +
                         "), but no source of " + from->folder + " includes a header of it");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layer_check ROOT\n");
        return 2;
    }
    const fs::path root = fs::path(argv[1]).lexically_normal();
    Findings findings;
    auto table = read_table(root / "README.md", findings);
    if (table) {
        check_table(*table, root, findings);
        Tree tree = walk_tree(root, *table);
        for (const auto& folder : tree.uncovered) {
            findings.add(folder + ": holds sources but has no line in the table of README.md");
        }
        auto libraries = read_libraries(root, tree, findings);
        auto refused = check_links(*table, libraries, findings);
        auto includes = read_includes(root, tree);
        check_includes(root, *table, includes, root / "scripts" / "inner_includes.txt", findings);
        check_unused_edges(root, *table, libraries, includes, refused, findings);
    }
    for (const auto& line : findings.lines) std::printf("%s\n", line.c_str());
    if (!findings.lines.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "%zu finding(s) against the layers\n", findings.lines.size());
        return 1;
    }
    std::printf("layers: every library edge and include goes downwards, through the doors\n");
    return 0;
}
