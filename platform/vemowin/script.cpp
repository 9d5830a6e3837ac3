/*
 * Keeps the bound session's queue of script verbs and turns script text into verbs. next_verb and
 * script_has_verbs first load the queue, once, from the file named by PLANEFRAME_UI_SCRIPT, unless
 * load_script has already filled it. The edit loops take verbs from the front, and unread_verb
 * puts one back there. parse_verb splits a line into blank-separated or quoted words and converts
 * each word to code page 850.
 */
#include "platform/vemowin/script.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/session.h"

namespace platform::vemowin {

// The verbs a session has still to run.
struct Session::Script {
    std::deque<Verb> verbs;
    // Once set, the environment is not read again, so a load_script before the first use takes the
    // place of the file.
    bool loaded = false;
};

std::shared_ptr<Session::Script> Session::new_script() { return std::make_shared<Script>(); }

namespace {

using Script = Session::Script;

Script& script() { return bound_session().script(); }

// Replaces any verbs left over. Every line is counted, blank and comment lines too, so a verb's
// line number is its line in the text.
void fill(Script& s, const std::string& text) {
    s.verbs.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto verb = parse_verb(line, number)) s.verbs.push_back(*verb);
    }
    s.loaded = true;
}

void load_from_environment(Script& s) {
    if (s.loaded) return;
    // Set before the variable is read, so an unset or empty variable leaves an empty script that
    // is never looked for again.
    s.loaded = true;
    const char* name = std::getenv("PLANEFRAME_UI_SCRIPT");
    if (!name || !*name) return;
    std::ifstream in(name, std::ios::binary);
    // An unreadable file fails the run. Binary mode keeps each '\r', which parse_verb skips like a
    // blank.
    if (!in) platform::kvx::fail_run(std::string("script ") + name + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    fill(s, text.str());
}

}  // namespace

std::optional<Verb> parse_verb(const std::string& utf8_line, int line_number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::string& l = utf8_line;
    while (i < l.size()) {
        while (i < l.size() && (l[i] == ' ' || l[i] == '\t' || l[i] == '\r')) ++i;
        if (i >= l.size()) break;
        // "#" starts a comment at a word's start, except "#3", which names a return code.
        const bool code_target = i + 1 < l.size() && l[i + 1] >= '0' && l[i + 1] <= '9';
        if (l[i] == '#' && !code_target) break;
        std::string word;
        if (l[i] == '"') {
            // A quote with no closing quote takes the rest of the line. Example: press "Save as"
            // gives the words press and Save as.
            const std::size_t end = l.find('"', i + 1);
            word = l.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? l.size() : end + 1;
        } else {
            const std::size_t end = l.find_first_of(" \t\r", i);
            word = l.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? l.size() : end;
        }
        words.push_back(common::cp850(word));
    }
    if (words.empty()) return std::nullopt;
    Verb v;
    v.name = words.front();
    v.args.assign(words.begin() + 1, words.end());
    v.line = line_number;
    v.text = utf8_line;
    while (!v.text.empty() && (v.text.back() == '\r' || v.text.back() == ' ')) v.text.pop_back();
    return v;
}

void load_script(const std::string& utf8_text) { fill(script(), utf8_text); }

std::optional<Verb> next_verb() {
    Script& s = script();
    load_from_environment(s);
    if (s.verbs.empty()) return std::nullopt;
    Verb v = s.verbs.front();
    s.verbs.pop_front();
    return v;
}

// The verb put back is the next one next_verb returns.
void unread_verb(const Verb& verb) { script().verbs.push_front(verb); }

bool script_has_verbs() {
    load_from_environment(script());
    return !script().verbs.empty();
}

}  // namespace platform::vemowin
