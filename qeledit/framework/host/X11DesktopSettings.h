#pragma once
// What the desktop says about how to draw: its settings daemon's XSETTINGS (Xft/DPI,
// Net/ThemeName, Gtk/FontName, the Xft hinting and antialiasing keys) and the X resources
// (Xft.dpi), read once when the live presenter opens the display.

#include "qeledit/framework/base/Export.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct _XDisplay;

namespace fw {

struct QEL_API TXSettingColor {
    std::uint16_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const TXSettingColor&) const = default;
};
using TXSettingValue = std::variant<int, std::string, TXSettingColor>;
using TXSettings = std::map<std::string, TXSettingValue>;

// The settings in an _XSETTINGS_SETTINGS property as the settings manager wrote it, in either
// byte order; nullopt for data that is cut short or malformed (nothing of it is trusted).
QEL_API std::optional<TXSettings> ParseXSettings(const unsigned char* Data, std::size_t Size);

// Xft.dpi from the text of the RESOURCE_MANAGER property; nullopt when it is not there or is
// not a positive number.
QEL_API std::optional<double> XftDpiFromResources(const std::string& Resources);

// A string setting (Net/ThemeName, Gtk/FontName); empty when it is not there or no string.
QEL_API std::string XSettingString(const std::optional<TXSettings>& Settings,
                                   const std::string& Key);

// The desktop's resolution: XSETTINGS Xft/DPI (in 1024ths), else the Xft.dpi resource; nullopt
// when neither says.
QEL_API std::optional<double> DesktopDotsPerInch(const std::optional<TXSettings>& Settings,
                                                 const std::string& Resources);

// The settings of the manager of Display's default screen; nullopt when no manager runs.
QEL_API std::optional<TXSettings> ReadXSettings(_XDisplay* Display);
// The RESOURCE_MANAGER text of Display ("" when none is set).
QEL_API std::string ReadXResources(_XDisplay* Display);

} // namespace fw
