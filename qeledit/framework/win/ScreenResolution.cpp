/*
 * Holds the screen's dots per inch as one process-wide value, filled from QEL_SCALE at the first
 * question or set directly. Factors given as text pass through one parser, which both the
 * environment and UseScaleFactor rely on. A program that wants to change QEL_SCALE itself must do
 * so before the first ScreenPixelsPerInch call, because the answer is kept.
 */
#include "qeledit/framework/win/ScreenResolution.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace fw {

namespace {

// 0 until asked or set: the environment is read at the first question, after the program had
// its chance to set QEL_SCALE.
int screenPixelsPerInch = 0;

} // namespace

std::optional<int> PixelsPerInchFromScale(const std::string& Factor) {
    const char* begin = Factor.c_str();
    char* end = nullptr;
    const double factor = std::strtod(begin, &end);
    // The number must be the whole text: "1.5x" stops at the x and is refused, as are an empty
    // text, "inf" and "nan".
    if (end == begin || *end != '\0' || !std::isfinite(factor))
        return std::nullopt;
    // 1.5 * 96 gives 144; the range is checked after rounding.
    const long dpi = std::lround(factor * kDesignPixelsPerInch);
    if (dpi < kMinPixelsPerInch || dpi > kMaxPixelsPerInch)
        return std::nullopt;
    return static_cast<int>(dpi);
}

std::optional<int> PixelsPerInchFromEnvironment() {
    const char* value = std::getenv("QEL_SCALE");
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    const std::optional<int> dpi = PixelsPerInchFromScale(value);
    static bool told = false;
    if (!dpi && !told) {
        told = true;
        std::cerr << "QEL_SCALE=" << value
                  << " is not a scale factor from 0.25 to 10; the screen keeps its resolution\n";
    }
    return dpi;
}

int ScreenPixelsPerInch() {
    if (screenPixelsPerInch == 0)
        screenPixelsPerInch = PixelsPerInchFromEnvironment().value_or(kDesignPixelsPerInch);
    return screenPixelsPerInch;
}

void SetScreenPixelsPerInch(int PixelsPerInch) {
    if (PixelsPerInch < kMinPixelsPerInch || PixelsPerInch > kMaxPixelsPerInch)
        throw EInvalidOperation("A screen of " + IntToStr(PixelsPerInch) +
                                " dots per inch is out of range (" + IntToStr(kMinPixelsPerInch) +
                                " to " + IntToStr(kMaxPixelsPerInch) + ")");
    screenPixelsPerInch = PixelsPerInch;
}

void UseScaleFactor(const std::string& Factor) {
    const std::optional<int> dpi = PixelsPerInchFromScale(Factor);
    if (!dpi)
        throw EInvalidOperation(
            "'" + Factor + "' is not a scale factor: give one from 0.25 to 10, as in 1.5 or 2");
    // Reached only with a valid factor, so a refused text changes neither the environment nor the
    // screen.
    setenv("QEL_SCALE", Factor.c_str(), 1);
    SetScreenPixelsPerInch(*dpi);
}

} // namespace fw
