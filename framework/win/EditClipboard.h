#pragma once
// The text clipboard that edits cut to and paste from. There is one per process; a presenter
// that talks to a real desktop clipboard installs its own with SetProcessClipboard.

#include <string>
#include <string_view>

namespace fw {

class EditClipboard {
public:
    virtual ~EditClipboard() = default;

    virtual void SetText(std::string_view text) = 0;
    // The text on the clipboard in code page 1252; empty when it holds no text.
    virtual std::string GetText() const = 0;
};

// The clipboard in use: by default an in-memory one that lives as long as the process.
EditClipboard& ProcessClipboard();
// Replaces the clipboard in use; nullptr restores the in-memory one. The caller keeps ownership
// and must restore the default before its clipboard dies.
void SetProcessClipboard(EditClipboard* clipboard);

} // namespace fw
