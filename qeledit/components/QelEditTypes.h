#pragma once
// The types the edit family shares: the side and kind of an edit button and the two event
// shapes of the buttons and of the popup window.

#include "qeledit/framework/classes/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TQelEditButton;

enum TQelEditButtonPosition : std::uint8_t { ebp_left = 0, ebp_right = 1 };
enum TQelEditButtonType : std::uint8_t { ebt_normal = 0, ebt_checked = 1 };

// Both receive the edit as sender; aButton is the item that was clicked.
using TQelButtonClickEvent = std::function<void(fw::TObject* sender, TQelEditButton* aButton)>;
// sender is the popup window that hides; UseNewValue asks the edit to take its value.
using TQelHidePopupEvent = std::function<void(fw::TObject* sender, bool UseNewValue)>;

// The value names, for the published-property tables.
inline const std::vector<std::string>& QelEditButtonPositionNames() {
    static const std::vector<std::string> names{"ebp_left", "ebp_right"};
    return names;
}

inline const std::vector<std::string>& QelEditButtonTypeNames() {
    static const std::vector<std::string> names{"ebt_normal", "ebt_checked"};
    return names;
}
