#pragma once
// Dates and times as TDateTime (days since 1899-12-30, the fraction the time of day) and as
// the fixed text that date fields show and SQLite stores: "2026-12-22", "10:30:00" and
// "2026-12-22 10:30:00". Parsing also accepts a 'T' between date and time, a time without
// seconds, and fractions of a second.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/DbTypes.h"

#include <string>
#include <string_view>

namespace fw {

struct QEL_API TDateParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Raise EConvertError for a day or time that does not exist.
QEL_API TDateTime EncodeDate(int Year, int Month, int Day);
QEL_API TDateTime EncodeTime(int Hour, int Minute, int Second, int Millisecond = 0);
QEL_API TDateParts DecodeDateTime(TDateTime Value);

QEL_API std::string FormatIsoDate(TDateTime Value);
QEL_API std::string FormatIsoTime(TDateTime Value);
QEL_API std::string FormatIsoDateTime(TDateTime Value);

// False for text that is not a valid date, time, or date with optional time.
QEL_API bool TryParseIsoDate(std::string_view Text, TDateTime& Value);
QEL_API bool TryParseIsoTime(std::string_view Text, TDateTime& Value);
QEL_API bool TryParseIsoDateTime(std::string_view Text, TDateTime& Value);

} // namespace fw
