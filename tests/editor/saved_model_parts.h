#pragma once
// The parts of a saved model in the order of the file, as the message about a damaged one names
// them: what the tests of damaged models expect to be told.

#include <algorithm>
#include <string>
#include <vector>

namespace editortest {

inline const std::vector<std::string>& saved_model_parts() {
    static const std::vector<std::string> parts = {"die Knoten",
                                                   "die Stäbe",
                                                   "die Lastbilder",
                                                   "die Systemangaben mit dem Berechnungsmodus",
                                                   "die Stabangaben",
                                                   "die Querschnitts- und Gruppennummern der Stäbe",
                                                   "die Bemessungsparameter der Stäbe",
                                                   "die Stabgruppen",
                                                   "die Stabketten",
                                                   "die Einwirkungen",
                                                   "die Lastfälle",
                                                   "die Alternativgruppen",
                                                   "die Imperfektionen nach Eigenform",
                                                   "die Nachweise",
                                                   "die Sondernachweispunkte",
                                                   "die Darstellungseigenschaften",
                                                   "die Fenstergröße"};
    return parts;
}

// The parts from `first` on, up to `before` (to the end when empty).
inline std::vector<std::string> saved_model_parts_from(const std::string& first, const std::string& before = "") {
    const std::vector<std::string>& all = saved_model_parts();
    const auto end = before.empty() ? all.end() : std::find(all.begin(), all.end(), before);
    return std::vector<std::string>(std::find(all.begin(), all.end(), first), end);
}

}  // namespace editortest
