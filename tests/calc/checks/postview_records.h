#pragma once
// The item records of a design-check postview file as words: a record begins with its line of
// row number and item word ("n flags"), and its values follow ten to a line in exponent form.

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::vector<std::string>> postview_item_records(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string w; fields >> w;) words.push_back(w);
        const auto integer = [](const std::string& w) {
            return w.find_first_not_of("-0123456789") == std::string::npos;
        };
        const bool head = words.size() == 2 && integer(words[0]) && integer(words[1]);
        if (head) {
            records.emplace_back();
        } else if (!records.empty() && !words.empty() && line.find('e') != std::string::npos) {
            records.back().insert(records.back().end(), words.begin(), words.end());
        }
    }
    return records;
}

}  // namespace testsupport
