#pragma once
// One word per script the framework must handle, for tests written as tables over scripts.
// Clusters are what the caret steps over, in order; Upper is the word in upper case.

#include <string>
#include <vector>

namespace fw::test {

struct TScriptSample {
    const char* Name;
    std::string Word;
    std::vector<std::string> Clusters;
    std::string Upper;
    bool RightToLeft = false;
};

inline const std::vector<TScriptSample>& ScriptSamples() {
    static const std::vector<TScriptSample> samples = {
        {"Polish", "Łódź", {"Ł", "ó", "d", "ź"}, "ŁÓDŹ"},
        {"Cyrillic", "Київ", {"К", "и", "ї", "в"}, "КИЇВ"},
        {"Greek", "Σοφία", {"Σ", "ο", "φ", "ί", "α"}, "ΣΟΦΊΑ"},
        {"Hebrew", "שלום", {"ש", "ל", "ו", "ם"}, "שלום", true},
        {"Arabic", "سلام", {"س", "ل", "ا", "م"}, "سلام", true},
        {"CJK", "東京都", {"東", "京", "都"}, "東京都"},
        {"emoji", "a😀👍🏽", {"a", "😀", "👍🏽"}, "A😀👍🏽"},
        {"combining accent",
         "e\xCC\x81te\xCC\x81",
         {"e\xCC\x81", "t", "e\xCC\x81"},
         "E\xCC\x81TE\xCC\x81"},
    };
    return samples;
}

} // namespace fw::test
