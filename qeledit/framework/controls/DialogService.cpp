/*
 * Turns the text settings of a file dialog into checked values, and keeps the option names. The
 * filter parser cuts its text at '|' into description and pattern pairs, then cuts each pattern at
 * ';' into trimmed globs, using the same splitter for both. The extension helper works on the text
 * of a name and never asks the file system. Nothing here keeps state between calls apart from the
 * name table, which is built once.
 */
#include "qeledit/framework/controls/DialogService.h"

#include "qeledit/framework/base/StringUtils.h"

namespace fw {

namespace {

// Empty pieces are kept, so n separators give n + 1 parts: "a||b" gives "a", "", "b", and an empty
// text gives one empty part. ParseFilter relies on this to tell a missing pattern from an odd
// count.
std::vector<std::string> Split(std::string_view Text, char Separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = Text.find(Separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(Text.substr(start));
            return parts;
        }
        parts.emplace_back(Text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

const std::vector<std::string>& OpenOptionNames() {
    // The order must follow TOpenOption, since a name is found by its element's value; a new
    // option goes in at the same position in both.
    static const std::vector<std::string> names = {"ofReadOnly",
                                                   "ofOverwritePrompt",
                                                   "ofHideReadOnly",
                                                   "ofNoChangeDir",
                                                   "ofShowHelp",
                                                   "ofNoValidate",
                                                   "ofAllowMultiSelect",
                                                   "ofExtensionDifferent",
                                                   "ofPathMustExist",
                                                   "ofFileMustExist",
                                                   "ofCreatePrompt",
                                                   "ofShareAware",
                                                   "ofNoReadOnlyReturn",
                                                   "ofNoTestFileCreate",
                                                   "ofNoNetworkButton",
                                                   "ofNoLongNames",
                                                   "ofOldStyleDialog",
                                                   "ofNoDereferenceLinks",
                                                   "ofEnableIncludeNotify",
                                                   "ofEnableSizing"};
    return names;
}

std::vector<TFileFilter> ParseFilter(std::string_view Filter) {
    std::vector<TFileFilter> filters;
    if (Filter.empty())
        return filters;
    std::vector<std::string> parts = Split(Filter, '|');
    // "Text|*.txt|" is common in hand-written filters.
    if (parts.size() % 2 == 1 && parts.back().empty())
        parts.pop_back();
    // "Text" alone is one part and fails here. "Text|" is two parts, so its empty pattern passes
    // this test and is refused in the loop below.
    if (parts.size() % 2 == 1)
        throw EDialogError("The filter \"" + std::string(Filter) + "\" has the description \"" +
                           parts.back() + "\" without a pattern");
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        TFileFilter filter;
        filter.Description = parts[i];
        for (const std::string& glob : Split(parts[i + 1], ';')) {
            std::string trimmed = Trim(glob);
            if (!trimmed.empty())
                filter.Patterns.push_back(std::move(trimmed));
        }
        if (filter.Patterns.empty())
            throw EDialogError("The filter \"" + std::string(Filter) + "\" has no pattern for \"" +
                               filter.Description + "\"");
        filters.push_back(std::move(filter));
    }
    return filters;
}

std::string WithDefaultExt(const std::string& Name, const std::string& DefaultExt) {
    const std::string ext = DefaultExt.starts_with('.') ? DefaultExt.substr(1) : DefaultExt;
    const std::size_t slash = Name.rfind('/');
    // The search for a dot starts after the last slash, so a dot in a folder name does not count:
    // "/a.d/readme" with "txt" becomes "/a.d/readme.txt". A leading or final dot does count, so
    // ".profile" and "notes." stay as they are.
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (ext.empty() || Name.find('.', start) != std::string::npos)
        return Name;
    return Name + "." + ext;
}

} // namespace fw
