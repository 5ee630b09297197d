#pragma once
// The text clipboard that edits cut to and paste from, and the selection that selecting text
// offers and the middle button pastes from (X's PRIMARY). There is one of each per process, in
// memory; a presenter that talks to a real desktop installs its own with SetProcessClipboard and
// SetProcessPrimarySelection.

#include "qeledit/framework/base/Export.h"

#include <string>
#include <string_view>

namespace fw {

class QEL_API EditClipboard {
public:
    virtual ~EditClipboard() = default;

    virtual void SetText(std::string_view text) = 0;
    // The text on the clipboard (UTF-8); empty when it holds no text or its owner does not
    // answer in time.
    virtual std::string GetText() const = 0;
};

// The clipboard in use: by default an in-memory one that lives as long as the process.
QEL_API EditClipboard& ProcessClipboard();
// Replaces the clipboard in use; nullptr restores the in-memory one. The caller keeps ownership
// and must restore the default before its clipboard dies.
QEL_API void SetProcessClipboard(EditClipboard* clipboard);

// The same for the primary selection.
QEL_API EditClipboard& ProcessPrimarySelection();
QEL_API void SetProcessPrimarySelection(EditClipboard* selection);

} // namespace fw
