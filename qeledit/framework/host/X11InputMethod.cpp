/*
 * Turns key events into a keysym and UTF-8 text through the X input method. Open settles the
 * locale and connects, CreateContext then gives a window its context, and an event goes to Filter
 * before a key press is given to Lookup. Without an input method there are no contexts, and Lookup
 * still delivers keysyms.
 */
#include "qeledit/framework/host/X11InputMethod.h"

#include <X11/Xutil.h>

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <vector>

namespace fw {

namespace {

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// A program that never chose a locale gets the UTF-8 one for the input method; a program that
// chose its own keeps it.
void UseUtf8LocaleIfUnset() {
    // A null name only queries. C programs start in the "C" locale, so that name counts as never
    // chosen.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const bool unset =
        current == nullptr || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0;
    if (unset && !LocaleIsUtf8())
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

X11InputMethod::~X11InputMethod() {
    Close();
}

bool X11InputMethod::Open(::Display* display) {
    Close();
    UseUtf8LocaleIfUnset();
    // Xlib works from the current locale, so this check and XOpenIM must come after it is set.
    if (!XSupportsLocale())
        return false;
    XSetLocaleModifiers("");
    im_ = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!im_) {
        // The environment's input method server is not there; Xlib's own one still composes.
        XSetLocaleModifiers("@im=none");
        im_ = XOpenIM(display, nullptr, nullptr, nullptr);
    }
    return im_ != nullptr;
}

void X11InputMethod::Close() {
    if (im_)
        XCloseIM(im_);
    im_ = nullptr;
}

XIC X11InputMethod::CreateContext(Window window) {
    if (!im_)
        return nullptr;
    // With these styles the input method shows composition and status by itself, so no callbacks
    // or fonts are supplied here. The result is null if the context cannot be created.
    return XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                     window, XNFocusWindow, window, nullptr);
}

void X11InputMethod::DestroyContext(XIC context) {
    if (context)
        XDestroyIC(context);
}

void X11InputMethod::SetFocus(XIC context, bool focused) {
    if (!context)
        return;
    if (focused)
        XSetICFocus(context);
    else
        XUnsetICFocus(context);
}

bool X11InputMethod::Filter(XEvent& event) {
    // True means the input method took the event, and the caller must not handle it further. None
    // stands for the event's own window.
    return XFilterEvent(&event, None) == True;
}

X11InputMethod::Typed X11InputMethod::Lookup(XKeyEvent& event, XIC context) {
    Typed typed;
    std::vector<char> buffer(64);
    if (!context) {
        // Latin-1 bytes: the keysym says the same, and more, in Unicode.
        XLookupString(&event, buffer.data(), static_cast<int>(buffer.size()), &typed.keysym,
                      nullptr);
        return typed;
    }
    Status status = 0;
    int length = Xutf8LookupString(context, &event, buffer.data(), static_cast<int>(buffer.size()),
                                   &typed.keysym, &status);
    // Nothing was stored, and length is the size needed: for 100 bytes the buffer grows to 101 and
    // the same event is looked up again.
    if (status == XBufferOverflow) {
        buffer.resize(static_cast<std::size_t>(length) + 1);
        length = Xutf8LookupString(context, &event, buffer.data(), static_cast<int>(buffer.size()),
                                   &typed.keysym, &status);
    }
    // Other statuses leave the keysym unset. Composed text can arrive as XLookupChars, with
    // characters but no keysym.
    if (status != XLookupKeySym && status != XLookupBoth)
        typed.keysym = NoSymbol;
    if ((status == XLookupChars || status == XLookupBoth) && length > 0)
        typed.text.assign(buffer.data(), static_cast<std::size_t>(length));
    return typed;
}

} // namespace fw
