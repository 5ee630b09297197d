#pragma once
// The tokenizer of the text form-file format. It turns the text into identifiers (dotted names
// included), numbers, strings (quoted and #nnn pieces that touch are one token), binary data
// in braces and one-character symbols. A '+' between strings is left to the parser.
// Bad text raises EReadError at the place where the token starts.

#include "qeledit/framework/base/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class TFormTokenKind { EndOfFile, Ident, Integer, Float, String, Binary, Symbol };

struct QEL_API TFormToken {
    TFormTokenKind Kind = TFormTokenKind::EndOfFile;
    std::string Text; // the name, the decoded string or binary bytes, or the symbol
    std::int64_t Integer = 0;
    double Float = 0;
    int Line = 1;
    int Column = 1;

    bool IsSymbol(char symbol) const;
    // An identifier equal to keyword without regard to ASCII case.
    bool IsKeyword(std::string_view keyword) const;
};

class QEL_API TFormFileLexer {
public:
    // A UTF-8 byte order mark at the start (editors on some systems write one) is skipped.
    explicit TFormFileLexer(std::string_view text);

    TFormToken Next();

private:
    void SkipBlanks();
    char Peek(std::size_t ahead = 0) const;
    void Advance();
    [[noreturn]] void Fail(int line, int column, const std::string& reason) const;

    void ReadIdent(TFormToken& token);
    void ReadNumber(TFormToken& token);
    void ReadHexNumber(TFormToken& token);
    void ReadString(TFormToken& token);
    void ReadBinary(TFormToken& token);

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t lineStart_ = 0;
};

} // namespace fw
