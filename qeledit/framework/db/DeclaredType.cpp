/*
 * Maps a column's declared type to a field type in two passes over the trimmed, upper-cased text.
 * The first compares the leading word with exact names; the second searches the whole declaration
 * for pieces of names. The order of the tests decides the result, since a name can match several
 * of them. Just the string types carry a size.
 */
#include "qeledit/framework/db/DeclaredType.h"

#include "qeledit/framework/base/StringUtils.h"

#include <charconv>
#include <string>
#include <vector>

namespace fw {

namespace {

// The words before any parenthesis: "DOUBLE PRECISION(10)" gives DOUBLE, PRECISION.
std::vector<std::string> TypeWords(const std::string& upper) {
    std::vector<std::string> words;
    std::string word;
    // Without a parenthesis find gives npos, and substr then takes the whole text.
    for (char c : upper.substr(0, upper.find('('))) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// The first number inside the parentheses, 0 when there is none or it does not fit.
std::uint16_t TypeSize(const std::string& upper) {
    const std::size_t open = upper.find('(');
    if (open == std::string::npos)
        return 0;
    std::size_t begin = open + 1;
    while (begin < upper.size() && upper[begin] == ' ')
        ++begin;
    unsigned value = 0;
    const char* first = upper.data() + begin;
    const char* last = upper.data() + upper.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // "VARCHAR(20)" gives 20. "VARCHAR(MAX)" and "VARCHAR(-1)" hold no unsigned number and give 0,
    // as does 70000, which exceeds 16 bits.
    if (ec != std::errc() || ptr == first || value > 0xFFFF)
        return 0;
    return static_cast<std::uint16_t>(value);
}

bool Contains(const std::string& s, std::string_view piece) {
    return s.find(piece) != std::string::npos;
}

} // namespace

TDeclaredType ParseDeclaredType(std::string_view Declaration) {
    const std::string upper = AnsiUpperCase(Trim(Declaration));
    const std::vector<std::string> words = TypeWords(upper);
    // Also taken when the text starts with a parenthesis, as no word comes before it.
    if (words.empty())
        return {};
    const std::string& head = words.front();
    const std::uint16_t size = TypeSize(upper);

    // The exact names must come before the search for pieces: BIGINT and SMALLINT both contain INT
    // and would end up as ftInteger. As only the first word counts here, "UNSIGNED BIG INT" is a
    // ftLargeint.
    if (head == "BOOLEAN" || head == "BOOL" || head == "BIT")
        return {ftBoolean, 0};
    if (head == "DATE")
        return {ftDate, 0};
    if (head == "TIME")
        return {ftTime, 0};
    if (head == "DATETIME" || head == "TIMESTAMP")
        return {ftDateTime, 0};
    if (head == "SMALLINT" || head == "TINYINT" || head == "INT2")
        return {ftSmallint, 0};
    if (head == "BIGINT" || head == "INT8" || head == "UNSIGNED")
        return {ftLargeint, 0};
    if (head == "CLOB" || head == "MEMO" || head == "LONGTEXT" || head == "MEDIUMTEXT")
        return {ftMemo, 0};

    // SQLite's affinity rules, in its order.
    if (Contains(upper, "INT"))
        return {ftInteger, 0};
    // Reached only without INT in the text, so "CHARINT" is an integer while "NVARCHAR(20)" is a
    // string of size 20.
    if (Contains(upper, "CHAR") || Contains(upper, "CLOB") || Contains(upper, "TEXT") ||
        head == "STRING")
        return {ftString, size};
    if (Contains(upper, "BLOB") || head == "BINARY" || head == "VARBINARY" || head == "IMAGE")
        return {ftBlob, 0};
    // REAL, FLOAT, DOUBLE, and NUMERIC affinity for every other name.
    return {ftFloat, 0};
}

} // namespace fw
