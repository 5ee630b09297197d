/*
 * Hands edits the installed clipboard or, when there is none, an in-memory one created on first
 * use.
 */
#include "qeledit/framework/win/EditClipboard.h"

namespace fw {

namespace {

class MemoryClipboard : public EditClipboard {
public:
    void SetText(std::string_view text) override { text_ = text; }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

MemoryClipboard& DefaultClipboard() {
    static MemoryClipboard clipboard;
    return clipboard;
}

EditClipboard* installed = nullptr;

} // namespace

EditClipboard& ProcessClipboard() {
    return installed ? *installed : DefaultClipboard();
}

// Text is not carried over: each clipboard keeps what it held before the switch.
void SetProcessClipboard(EditClipboard* clipboard) {
    installed = clipboard;
}

} // namespace fw
