/*
 * Converts between TDateTime day counts, calendar parts and ISO text. Dates pass through a day
 * number counted from 1970-01-01, which kEpochOffset shifts to the 1899-12-30 base; times become a
 * fraction of 86400000 milliseconds. The parsers share one position that Digits and Expect move
 * through the text, and the TryParse functions succeed only when it reaches the end. Encoding
 * throws on bad input, while the TryParse functions return false and leave Value as it was.
 */
#include "qeledit/framework/db/DateTime.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <cmath>
#include <cstdio>

namespace fw {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, so the
    // result is 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, working back through the same March-based year. For z = 0, doe is
// 135080, yoe 369, doy 306 and mp 10, which gives day 1, month 1 and, with the year carried for
// January, 1970.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// This is -25569, so subtracting it turns a 1970-based day number into a TDateTime day and adding
// it goes back.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool ValidDate(int y, int m, int d) {
    // The month range is tested before DaysInMonth, which indexes its table with m - 1.
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool ValidTime(int h, int n, int s, int ms) {
    return h >= 0 && h < 24 && n >= 0 && n < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

// Reads exactly Min..Max digits at pos.
bool Digits(std::string_view t, std::size_t& pos, int min, int max, int& out) {
    int count = 0;
    out = 0;
    // Stops at max and leaves any further digit to the caller, so a five-digit year fails at the
    // '-' that must follow. pos has moved even when the result is false.
    while (pos < t.size() && count < max && t[pos] >= '0' && t[pos] <= '9') {
        out = out * 10 + (t[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= min;
}

bool Expect(std::string_view t, std::size_t& pos, char c) {
    if (pos >= t.size() || t[pos] != c)
        return false;
    ++pos;
    return true;
}

bool ParseDate(std::string_view t, std::size_t& pos, TDateTime& value) {
    int y = 0, m = 0, d = 0;
    // Month and day may have one digit, so "2026-1-5" is read. ValidDate runs last, before the
    // parts are cast to unsigned.
    if (!Digits(t, pos, 4, 4, y) || !Expect(t, pos, '-') || !Digits(t, pos, 1, 2, m) ||
        !Expect(t, pos, '-') || !Digits(t, pos, 1, 2, d) || !ValidDate(y, m, d))
        return false;
    value = static_cast<double>(
        DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochOffset);
    return true;
}

bool ParseTime(std::string_view t, std::size_t& pos, TDateTime& value) {
    int h = 0, n = 0, s = 0, ms = 0;
    if (!Digits(t, pos, 1, 2, h) || !Expect(t, pos, ':') || !Digits(t, pos, 2, 2, n))
        return false;
    if (pos < t.size() && t[pos] == ':') {
        ++pos;
        if (!Digits(t, pos, 2, 2, s))
            return false;
        if (pos < t.size() && t[pos] == '.') {
            ++pos;
            const std::size_t start = pos;
            int fraction = 0;
            if (!Digits(t, pos, 1, 9, fraction))
                return false;
            const int digits = static_cast<int>(pos - start);
            // Scales by the number of digits read: "5" gives 500 ms and "25" gives 250. "9996"
            // rounds to 1000, which the cap holds at 999 so that ValidTime accepts it.
            ms = static_cast<int>(std::lround(fraction * std::pow(10.0, 3 - digits)));
            if (ms > 999)
                ms = 999;
        }
    }
    if (!ValidTime(h, n, s, ms))
        return false;
    // 10:30 is 37800000 ms, which gives 0.4375.
    value = ((h * 3600 + n * 60 + s) * 1000.0 + ms) / 86400000.0;
    return true;
}

// Milliseconds of the day, rounded, with the day carried when they reach midnight.
void Split(TDateTime value, long long& days, long long& ms) {
    // Floor keeps the time of day counting forward before the base date too: -1.25 gives day -2
    // and 64800000 ms, which is 18:00.
    days = static_cast<long long>(std::floor(value));
    ms = std::llround((value - static_cast<double>(days)) * 86400000.0);
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
}

std::string Format(const char* pattern, int a, int b, int c) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

} // namespace

TDateTime EncodeDate(int Year, int Month, int Day) {
    if (!ValidDate(Year, Month, Day))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(
        DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) -
        kEpochOffset);
}

TDateTime EncodeTime(int Hour, int Minute, int Second, int Millisecond) {
    if (!ValidTime(Hour, Minute, Second, Millisecond))
        throw EConvertError("Invalid argument to time encode");
    return ((Hour * 3600 + Minute * 60 + Second) * 1000.0 + Millisecond) / 86400000.0;
}

TDateParts DecodeDateTime(TDateTime Value) {
    // Rejects NaN, infinities and huge values before Split casts to long long, where they would
    // not be representable.
    if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6)
        throw EConvertError("Invalid date and time value");
    long long days = 0, ms = 0;
    Split(Value, days, ms);
    TDateParts parts;
    CivilFromDays(days + kEpochOffset, parts.Year, parts.Month, parts.Day);
    parts.Hour = static_cast<int>(ms / 3600000);
    parts.Minute = static_cast<int>(ms / 60000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.Millisecond = static_cast<int>(ms % 1000);
    return parts;
}

std::string FormatIsoDate(TDateTime Value) {
    const TDateParts p = DecodeDateTime(Value);
    return Format("%04d-%02d-%02d", p.Year, p.Month, p.Day);
}

std::string FormatIsoTime(TDateTime Value) {
    const TDateParts p = DecodeDateTime(Value);
    // Milliseconds are cut off, not rounded: 10:30:00.999 gives "10:30:00".
    return Format("%02d:%02d:%02d", p.Hour, p.Minute, p.Second);
}

std::string FormatIsoDateTime(TDateTime Value) {
    // Both halves decode the same value, so one that rounds up to midnight shows the next day
    // together with 00:00:00.
    return FormatIsoDate(Value) + " " + FormatIsoTime(Value);
}

bool TryParseIsoDate(std::string_view Text, TDateTime& Value) {
    const std::string t = Trim(Text);
    std::size_t pos = 0;
    TDateTime date = 0;
    if (!ParseDate(t, pos, date) || pos != t.size())
        return false;
    Value = date;
    return true;
}

bool TryParseIsoTime(std::string_view Text, TDateTime& Value) {
    const std::string t = Trim(Text);
    std::size_t pos = 0;
    TDateTime time = 0;
    if (!ParseTime(t, pos, time) || pos != t.size())
        return false;
    Value = time;
    return true;
}

bool TryParseIsoDateTime(std::string_view Text, TDateTime& Value) {
    const std::string t = Trim(Text);
    std::size_t pos = 0;
    TDateTime date = 0;
    if (!ParseDate(t, pos, date))
        return false;
    TDateTime time = 0;
    // A date alone means midnight, but a separator with no time after it fails in ParseTime.
    if (pos < t.size()) {
        if (t[pos] != ' ' && t[pos] != 'T')
            return false;
        ++pos;
        if (!ParseTime(t, pos, time) || pos != t.size())
            return false;
    }
    // The time adds to the day number, so decoding floors also before 1899-12-30.
    Value = date + time;
    return true;
}

} // namespace fw
