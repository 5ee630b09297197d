// Drives the mask engine as a user would and checks its invariants after every step.
// Input: the mask, a newline, the initial text (a value), a newline, then a script: plain
// bytes are typed; \b is Backspace, \d Delete, \p...\e a paste, \s with two bytes selects
// (start, length), \v validates and \\ types a backslash.
// Invariants: the edit text keeps the mask's length and literals, no character typed or pasted
// at any position turns into the blank (which would read back as nothing; checked for every
// character once per mask, and again for each one the script types), the caret stays inside
// the text, and a text that validates keeps validating after its value goes round through Text.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/MaskEngine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using fw::MaskEngine;

[[noreturn]] void Fail(const MaskEngine& m, const std::string& text, const char* why) {
    std::fprintf(stderr, "mask \"%s\", edit text \"%s\": %s\n", m.EditMask().c_str(), text.c_str(),
                 why);
    std::abort();
}

// Positions count characters: the edit text is UTF-8.
void CheckText(const MaskEngine& m, const std::string& text) {
    const std::u32string chars = fw::Utf8ToCodePoints(text);
    if (chars.size() != static_cast<std::size_t>(m.MaxLength()))
        Fail(m, text, "the edit text lost the mask's length");
    for (int i = 0; i < m.MaxLength(); ++i)
        if (!m.IsEditable(i) && chars[static_cast<std::size_t>(i)] != m.At(i).literal)
            Fail(m, text, "a literal changed");
}

// What is stored for c at pos is never the blank unless c is the blank or a space.
void CheckNotLost(const MaskEngine& m, int pos, char32_t c, const std::string& text) {
    const std::optional<char32_t> stored = m.Accept(pos, c);
    if (stored && *stored == m.BlankChar() && c != U' ' && c != m.BlankChar())
        Fail(m, text, "a typed character became the blank");
}

void CheckValid(const MaskEngine& m, const std::string& text) {
    const int at = m.Validate(text);
    if (at >= 0) {
        const std::u32string chars = fw::Utf8ToCodePoints(text);
        if (!m.At(at).required || m.Accept(at, chars[static_cast<std::size_t>(at)]))
            Fail(m, text, "Validate named a position that is not missing");
        return;
    }
    const std::string value = m.Text(text);
    const std::string again = m.EditText(value);
    if (m.Validate(again) >= 0)
        Fail(m, text, "a valid text did not validate after going through its value");
    if (m.Text(again) != value)
        Fail(m, text, "a valid text's value changed going through EditText");
}

std::string_view Line(std::string_view& in) {
    const std::size_t end = in.find('\n');
    const std::string_view line = in.substr(0, end);
    in.remove_prefix(end == std::string_view::npos ? in.size() : end + 1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string_view maskText = Line(in);
    const std::string_view initial = Line(in);
    MaskEngine m;
    try {
        m = MaskEngine(maskText);
    } catch (const fw::Exception&) {
        return 0; // a malformed mask is refused with a message
    }
    if (m.Empty())
        return 0;
    std::string text = m.EditText(initial);
    CheckText(m, text);
    // Whatever the script types, no character may become the blank at any position.
    for (int pos = 0; pos < m.MaxLength(); ++pos)
        for (int c = 0; c < 256; ++c)
            CheckNotLost(m, pos, static_cast<char32_t>(c), text);
    int start = 0;
    int length = 0;
    auto apply = [&](const MaskEngine::Edit& e) {
        CheckText(m, e.editText);
        if (e.caret < 0 || e.caret > m.MaxLength())
            Fail(m, e.editText, "the caret left the text");
        if (!e.accepted && e.editText != text)
            Fail(m, e.editText, "a refused edit changed the text");
        text = e.editText;
        start = e.caret;
        length = 0;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A byte types the character of that number (Latin-1 for 128 to 255).
        char32_t c = static_cast<unsigned char>(in[i]);
        if (c == U'\\' && i + 1 < in.size()) {
            const char op = in[++i];
            if (op == 'b') {
                apply(m.Backspace(text, start, length));
                continue;
            }
            if (op == 'd') {
                apply(m.Delete(text, start, length));
                continue;
            }
            if (op == 'p') {
                const std::size_t end = in.find("\\e", i + 1);
                const std::string_view pasted = in.substr(
                    i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
                const int next = m.NextEditable(start);
                if (next >= 0)
                    for (const char32_t p : fw::Utf8ToCodePoints(pasted))
                        CheckNotLost(m, next, p, text);
                apply(m.Paste(text, start, length, pasted));
                i = end == std::string_view::npos ? in.size() : end + 1;
                continue;
            }
            if (op == 's' && i + 2 < in.size()) {
                const int n = m.MaxLength() + 1;
                start = static_cast<unsigned char>(in[i + 1]) % n;
                length = static_cast<unsigned char>(in[i + 2]) % (n - start);
                i += 2;
                continue;
            }
            if (op == 'v') {
                CheckValid(m, text);
                continue;
            }
            c = static_cast<unsigned char>(op); // "\\\\" and any other escape type the character
        }
        const int pos = m.NextEditable(start);
        if (pos >= 0)
            CheckNotLost(m, pos, c, text);
        const MaskEngine::Edit e = m.InsertChar(text, start, length, c);
        if (e.accepted && pos >= 0 && c != U' ' && c != m.BlankChar() &&
            fw::Utf8ToCodePoints(e.editText)[static_cast<std::size_t>(pos)] == m.BlankChar())
            Fail(m, e.editText, "an accepted character is not in the text");
        apply(e);
    }
    CheckValid(m, text);
    return 0;
}
