#include "qeledit/framework/classes/FormFileLexer.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileTree.h"

#include <charconv>

namespace fw {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}

int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool IsBlank(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b != 0 && b <= 0x20;
}

// Hostile input can hold names and numbers of any length; messages show the start only.
std::string Shown(std::string_view text) {
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax) {
        return std::string(text);
    }
    return std::string(text.substr(0, kMax)) + "...";
}

// The character at pos, as a message shows it: quoted when printable ASCII, else its code point.
std::string CharShown(std::string_view text, std::size_t pos) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (c.codePoint >= 0x20 && c.codePoint < 0x7F) {
        return std::string("'") + static_cast<char>(c.codePoint) + "'";
    }
    return "#" + std::to_string(static_cast<std::uint32_t>(c.codePoint));
}

} // namespace

TFormFileLexer::TFormFileLexer(std::string_view text) : text_(text) {
    if (text_.starts_with(kUtf8ByteOrderMark)) {
        pos_ = kUtf8ByteOrderMark.size();
        lineStart_ = pos_; // the first column is the one after the mark
    }
}

bool TFormToken::IsSymbol(char symbol) const {
    return Kind == TFormTokenKind::Symbol && Text.size() == 1 && Text[0] == symbol;
}

bool TFormToken::IsKeyword(std::string_view keyword) const {
    return Kind == TFormTokenKind::Ident && SameText(Text, keyword);
}

char TFormFileLexer::Peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void TFormFileLexer::Advance() {
    if (text_[pos_] == '\n') {
        ++line_;
        lineStart_ = pos_ + 1;
    }
    ++pos_;
}

void TFormFileLexer::Fail(int line, int column, const std::string& reason) const {
    throw EReadError(line, column, reason);
}

void TFormFileLexer::SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) {
        Advance();
    }
}

TFormToken TFormFileLexer::Next() {
    SkipBlanks();
    TFormToken token;
    token.Line = line_;
    token.Column = static_cast<int>(pos_ - lineStart_ + 1);
    if (pos_ >= text_.size()) {
        return token;
    }
    const char c = text_[pos_];
    if (IsIdentStart(c)) {
        ReadIdent(token);
    } else if (IsDigit(c) || c == '-') {
        ReadNumber(token);
    } else if (c == '$') {
        ReadHexNumber(token);
    } else if (c == '\'' || c == '#') {
        ReadString(token);
    } else if (c == '{') {
        ReadBinary(token);
    } else if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
        token.Kind = TFormTokenKind::Symbol;
        token.Text = std::string(1, c);
        Advance();
    } else {
        Fail(token.Line, token.Column, "unexpected character " + CharShown(text_, pos_));
    }
    return token;
}

void TFormFileLexer::ReadIdent(TFormToken& token) {
    const std::size_t start = pos_;
    int dots = 0;
    while (true) {
        while (IsIdentChar(Peek())) {
            Advance();
        }
        if (Peek() != '.') {
            break;
        }
        if (!IsIdentStart(Peek(1))) {
            Fail(line_, static_cast<int>(pos_ - lineStart_ + 2), "identifier expected after '.'");
        }
        ++dots;
        Advance();
    }
    token.Kind = TFormTokenKind::Ident;
    token.Text = std::string(text_.substr(start, pos_ - start));
    if (dots > kFormMaxNameDots) {
        Fail(token.Line, token.Column,
             "name '" + Shown(token.Text) + "' has more than " + std::to_string(kFormMaxNameDots) +
                 " dots");
    }
}

void TFormFileLexer::ReadNumber(TFormToken& token) {
    const std::size_t start = pos_;
    auto column = [this] { return static_cast<int>(pos_ - lineStart_ + 1); };
    if (Peek() == '-') {
        Advance();
        if (!IsDigit(Peek())) {
            Fail(token.Line, token.Column, "digit expected after '-'");
        }
    }
    while (IsDigit(Peek())) {
        Advance();
    }
    bool isFloat = false;
    if (Peek() == '.') {
        isFloat = true;
        Advance();
        if (!IsDigit(Peek())) {
            Fail(line_, column(), "digit expected after '.'");
        }
        while (IsDigit(Peek())) {
            Advance();
        }
    }
    if (Peek() == 'e' || Peek() == 'E') {
        isFloat = true;
        Advance();
        if (Peek() == '+' || Peek() == '-') {
            Advance();
        }
        if (!IsDigit(Peek())) {
            Fail(line_, column(), "digit expected in exponent");
        }
        while (IsDigit(Peek())) {
            Advance();
        }
    }
    const std::size_t end = pos_;
    if (IsIdentChar(Peek()) || Peek() == '.') {
        while (IsIdentChar(Peek()) || Peek() == '.') {
            Advance();
        }
        Fail(token.Line, token.Column,
             "invalid number '" + Shown(text_.substr(start, pos_ - start)) + "'");
    }
    const std::string_view digits = text_.substr(start, end - start);
    std::errc ec;
    if (isFloat) {
        token.Kind = TFormTokenKind::Float;
        ec = std::from_chars(digits.data(), digits.data() + digits.size(), token.Float).ec;
        if (ec != std::errc()) {
            Fail(token.Line, token.Column, "number " + Shown(digits) + " is out of range");
        }
    } else {
        token.Kind = TFormTokenKind::Integer;
        ec = std::from_chars(digits.data(), digits.data() + digits.size(), token.Integer).ec;
        if (ec != std::errc()) {
            Fail(token.Line, token.Column, "integer " + Shown(digits) + " does not fit in 64 bits");
        }
    }
    token.Text = std::string(digits);
}

void TFormFileLexer::ReadHexNumber(TFormToken& token) {
    const std::size_t start = pos_;
    Advance(); // '$'
    if (HexDigit(Peek()) < 0) {
        Fail(token.Line, token.Column, "hexadecimal digit expected after '$'");
    }
    std::uint64_t value = 0;
    int significant = 0;
    while (HexDigit(Peek()) >= 0) {
        const int digit = HexDigit(Peek());
        if (significant > 0 || digit != 0) {
            ++significant;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
        Advance();
    }
    if (IsIdentChar(Peek()) || Peek() == '.') {
        while (IsIdentChar(Peek()) || Peek() == '.') {
            Advance();
        }
        Fail(token.Line, token.Column,
             "invalid number '" + Shown(text_.substr(start, pos_ - start)) + "'");
    }
    token.Text = std::string(text_.substr(start, pos_ - start));
    if (significant > 16) {
        Fail(token.Line, token.Column,
             "hexadecimal number " + Shown(token.Text) + " does not fit in 64 bits");
    }
    // Sixteen digits are the 64 bits of the value, as in the classic format: $FFFFFFFFFFFFFFFF is
    // -1.
    token.Kind = TFormTokenKind::Integer;
    token.Integer = static_cast<std::int64_t>(value);
}

void TFormFileLexer::ReadString(TFormToken& token) {
    token.Kind = TFormTokenKind::String;
    while (true) {
        const int line = line_;
        const int column = static_cast<int>(pos_ - lineStart_ + 1);
        if (Peek() == '\'') {
            Advance();
            while (true) {
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
                    Fail(line, column, "unterminated string");
                }
                const char c = text_[pos_];
                Advance();
                if (c == '\'') {
                    if (Peek() != '\'') {
                        break;
                    }
                    Advance();
                }
                token.Text += c;
            }
        } else if (Peek() == '#') {
            Advance();
            if (!IsDigit(Peek())) {
                Fail(line, column, "character code expected after '#'");
            }
            const std::size_t digitsStart = pos_;
            std::uint32_t code = 0;
            while (IsDigit(Peek())) {
                // Stop growing past the last code point so that a long run of digits cannot
                // overflow.
                if (code <= 0x10FFFF) {
                    code = code * 10 + static_cast<std::uint32_t>(Peek() - '0');
                }
                Advance();
            }
            if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                Fail(line, column,
                     "#" + Shown(text_.substr(digitsStart, pos_ - digitsStart)) +
                         " is not a Unicode character");
            }
            // #128..#159 are C1 controls as code points, which no text holds; the first version
            // of the format wrote its code page 1252 bytes that way, so they read as those.
            if (code >= 0x80 && code < 0xA0) {
                code = Cp1252ToCodePoint(static_cast<char>(code));
            }
            AppendUtf8(token.Text, static_cast<char32_t>(code));
        } else {
            break;
        }
    }
}

void TFormFileLexer::ReadBinary(TFormToken& token) {
    token.Kind = TFormTokenKind::Binary;
    Advance(); // '{'
    int high = -1;
    while (true) {
        if (pos_ >= text_.size()) {
            Fail(token.Line, token.Column, "unterminated binary data, '}' expected");
        }
        const char c = text_[pos_];
        if (c == '}') {
            Advance();
            break;
        }
        if (IsBlank(c)) {
            Advance();
            continue;
        }
        const int digit = HexDigit(c);
        if (digit < 0) {
            Fail(line_, static_cast<int>(pos_ - lineStart_ + 1),
                 "invalid hexadecimal digit " + CharShown(text_, pos_) + " in binary data");
        }
        if (high < 0) {
            high = digit;
        } else {
            token.Text += static_cast<char>((high << 4) | digit);
            high = -1;
        }
        Advance();
    }
    if (high >= 0) {
        Fail(token.Line, token.Column, "odd number of hexadecimal digits in binary data");
    }
}

} // namespace fw
