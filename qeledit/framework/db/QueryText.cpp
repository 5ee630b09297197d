/*
 * Reads SQL text just far enough to find its first keyword and to see whether a second statement
 * follows, without parsing it. Both checks run a scanner forward, skipping white space and
 * comments before each look at the next character. Quoted text is stepped over as one token, which
 * keeps a semicolon inside it from counting as the end of a statement. A quote or comment left
 * open runs to the end of the text.
 */
#include "qeledit/framework/db/QueryText.h"

#include <array>

namespace fw {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one word; the cast matters where char
// is signed and such bytes are negative.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Both engines take $ inside a name (a$b), never at its start.
bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '$';
}

class TScanner {
public:
    TScanner(std::string_view Sql, TSqlEngine Engine)
        : sql_(Sql), pg_(Engine == TSqlEngine::PostgreSQL) {}

    bool AtEnd() const { return pos_ >= sql_.size(); }
    char Peek() const { return AtEnd() ? '\0' : sql_[pos_]; }
    void Advance() { ++pos_; }

    void SkipGap() {
        while (!AtEnd()) {
            if (IsSpace(Peek())) {
                ++pos_;
            } else if (At("--")) {
                const std::size_t end = sql_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? sql_.size() : end + 1;
            } else if (At("/*")) {
                SkipBlockComment();
            } else {
                return;
            }
        }
    }

    // A word as it stands, letters, digits and _ only (what a keyword is made of).
    std::string_view Word() {
        const std::size_t start = pos_;
        while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek())))
            ++pos_;
        return sql_.substr(start, pos_ - start);
    }

    // One token that is not a gap: a quoted text, a word, or one character.
    void SkipToken() {
        const char c = Peek();
        if (c == '\'' || c == '"' || (!pg_ && c == '`')) {
            SkipQuoted(c, false);
        } else if (!pg_ && c == '[') {
            const std::size_t end = sql_.find(']', pos_);
            pos_ = end == std::string_view::npos ? sql_.size() : end + 1;
        } else if (pg_ && c == '$') {
            SkipDollar();
        } else if (IsLetter(c)) {
            // Taking $ as part of the word keeps a$b$c from being read as the start of a
            // dollar-quoted body.
            const std::size_t start = pos_;
            while (!AtEnd() && IsWordChar(Peek()))
                ++pos_;
            // A lone E right before the quote turns on backslash escapes. Without them E'a\';b'
            // would seem to close at its second quote, and the semicolon would count as the end of
            // the statement.
            const bool escapes =
                pg_ && pos_ - start == 1 && (sql_[start] == 'E' || sql_[start] == 'e');
            if (escapes && Peek() == '\'')
                SkipQuoted('\'', true);
        } else {
            ++pos_;
        }
    }

private:
    bool At(std::string_view text) const { return sql_.substr(pos_, text.size()) == text; }

    void SkipBlockComment() {
        int depth = 0;
        while (!AtEnd()) {
            if (At("/*") && (depth == 0 || pg_)) {
                ++depth;
                pos_ += 2;
            } else if (At("*/")) {
                pos_ += 2;
                if (--depth == 0)
                    return;
            } else {
                ++pos_;
            }
        }
    }

    // A doubled quote stays inside; with Backslashes, so does a quote after a backslash.
    void SkipQuoted(char quote, bool Backslashes) {
        ++pos_;
        while (!AtEnd()) {
            const char c = sql_[pos_];
            if (Backslashes && c == '\\') {
                pos_ += 2;
            } else if (c == quote) {
                ++pos_;
                if (Peek() != quote)
                    return;
                ++pos_;
            } else {
                ++pos_;
            }
        }
        pos_ = sql_.size();
    }

    // $tag$ ... $tag$, or a parameter ($1) when no tag follows.
    void SkipDollar() {
        std::size_t end = pos_ + 1;
        if (end < sql_.size() && IsLetter(sql_[end])) {
            while (end < sql_.size() && (IsLetter(sql_[end]) || IsDigit(sql_[end])))
                ++end;
        }
        // For $1 the search stops at the digit, so just the dollar is skipped. For $$ it stops at
        // the second dollar at once, which gives the empty tag.
        if (end >= sql_.size() || sql_[end] != '$') {
            ++pos_;
            return;
        }
        const std::string_view tag = sql_.substr(pos_, end + 1 - pos_);
        const std::size_t close = sql_.find(tag, end + 1);
        pos_ = close == std::string_view::npos ? sql_.size() : close + tag.size();
    }

    std::string_view sql_;
    bool pg_;
    std::size_t pos_ = 0;
};

} // namespace

std::string LeadingKeyword(std::string_view Sql, TSqlEngine Engine) {
    TScanner scan(Sql, Engine);
    for (;;) {
        scan.SkipGap();
        if (scan.Peek() != '(')
            break;
        scan.Advance();
    }
    if (!IsLetter(scan.Peek()))
        return {};
    std::string word(scan.Word());
    // IsQueryKeyword compares exactly, so the word must be in capitals to match.
    for (char& c : word) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return word;
}

bool IsQueryKeyword(std::string_view Keyword) {
    static constexpr std::array<std::string_view, 4> queries{"SELECT", "WITH", "VALUES", "TABLE"};
    for (const std::string_view query : queries) {
        if (Keyword == query)
            return true;
    }
    return false;
}

bool HoldsSecondStatement(std::string_view Sql, TSqlEngine Engine) {
    TScanner scan(Sql, Engine);
    // After a semicolon, anything but a gap or another semicolon is a second statement: "select
    // 1;; -- end" gives false, "select ';'; x" gives true.
    bool ended = false;
    for (;;) {
        scan.SkipGap();
        if (scan.AtEnd())
            return false;
        if (scan.Peek() == ';') {
            ended = true;
            scan.Advance();
        } else if (ended) {
            return true;
        } else {
            scan.SkipToken();
        }
    }
}

} // namespace fw
