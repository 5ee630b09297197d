#pragma once
// QEL_API marks what the shared library exports: every public class and free function of the
// library's headers. The library is built with hidden visibility, so what lacks the mark stays
// inside it; the static build ignores the mark.
//
//   class QEL_API TButton : public TWinControl { ... };
//   QEL_API std::string ShortCutToText(TShortCut ShortCut);

#define QEL_API __attribute__((visibility("default")))
