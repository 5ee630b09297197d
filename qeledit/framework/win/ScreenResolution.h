#pragma once
// The screen's resolution in dots per inch, which scales forms and turns points into pixels.
// 96 (a factor of 1) unless QEL_SCALE gives a factor (1.5, 2, ...) or the live presenter sets
// what the desktop says; forms are designed at 96.

#include "qeledit/framework/base/Export.h"

#include <optional>
#include <string>

namespace fw {

inline constexpr int kDesignPixelsPerInch = 96;
// From a factor of 0.25 to one of 10.
inline constexpr int kMinPixelsPerInch = 24;
inline constexpr int kMaxPixelsPerInch = 960;

QEL_API int ScreenPixelsPerInch();
// Raises EInvalidOperation outside kMinPixelsPerInch..kMaxPixelsPerInch.
QEL_API void SetScreenPixelsPerInch(int PixelsPerInch);

// A scale factor as written ("1.5", "2") as dots per inch, rounded; nullopt for a text that is
// not a number from 0.25 to 10.
QEL_API std::optional<int> PixelsPerInchFromScale(const std::string& Factor);
// QEL_SCALE's factor as dots per inch; nullopt when it is unset. A value that is no factor is
// reported once on standard error and counts as unset.
QEL_API std::optional<int> PixelsPerInchFromEnvironment();

// What a program's --scale FACTOR does: the screen takes the factor now, and QEL_SCALE is set to
// it so that a presenter opened later keeps it. Raises EInvalidOperation for a text that is not
// a factor from 0.25 to 10.
QEL_API void UseScaleFactor(const std::string& Factor);

} // namespace fw
