/*
 * Hands out the process's clipboard and primary selection. Each accessor tests its pointer at
 * every call: an installed object wins, null falls back to a function-local in-memory one.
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

// Made on first use: other objects' static initialisers may copy or paste.
MemoryClipboard& DefaultClipboard() {
    static MemoryClipboard clipboard;
    return clipboard;
}

MemoryClipboard& DefaultPrimary() {
    static MemoryClipboard selection;
    return selection;
}

// Not owned. Null by constant initialisation, so other objects' static initialisers already find a
// usable value here.
EditClipboard* installed = nullptr;
EditClipboard* installedPrimary = nullptr;

} // namespace

EditClipboard& ProcessClipboard() {
    return installed ? *installed : DefaultClipboard();
}

void SetProcessClipboard(EditClipboard* clipboard) {
    installed = clipboard;
}

EditClipboard& ProcessPrimarySelection() {
    return installedPrimary ? *installedPrimary : DefaultPrimary();
}

void SetProcessPrimarySelection(EditClipboard* selection) {
    installedPrimary = selection;
}

} // namespace fw
