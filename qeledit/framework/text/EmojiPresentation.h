#pragma once
// Which characters show as emoji (in colour) unless a variation selector asks for text: the
// Unicode Emoji_Presentation property.

namespace fw {

bool HasEmojiPresentation(char32_t c);

// The selectors that follow a character to ask for its text or its emoji form.
inline constexpr char32_t kTextPresentationSelector = 0xFE0E;
inline constexpr char32_t kEmojiPresentationSelector = 0xFE0F;

} // namespace fw
