#pragma once
// Reads a text form file into components. Every object of the file is created by its
// registered class and owned by the root (the top object); each gets the component of its
// enclosing block through SetParentComponent. While the file is read, every component holds
// csLoading and csReading; properties are set in file order through their writers (Font.Style
// through the Font object, Items.Strings = (...), Buttons = <item ... end>, Glyph.Data = {...}).
// Component references are resolved once the whole file is in (forward ones, Form2.Table1 in
// another root through FindGlobalComponent); events are bound to the handlers the root
// registered (FormBinding.h). Then Loaded is called on every component in creation order.
//
// Errors raise EReadError with the line and column of the offending object or property, and
// for a file read by name its path too ("form.dfm:3:7: reason"). After an error every component
// the reader created has been freed again.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/FormFileTree.h"

#include <string>
#include <string_view>

namespace fw {

class TComponent;

struct QEL_API TFormReadOptions {
    // A designer keeps handler names that the root does not offer: they stay unbound, and the
    // writer writes them back. Otherwise such a name is an error.
    bool KeepUnknownHandlers = false;
};

// Creates the top object of the file, owned by Owner and placed in Parent (either may be
// nullptr), with all it contains. The caller owns the result unless Owner does.
QEL_API TComponent* ReadComponent(std::string_view Text, TComponent* Owner = nullptr,
                                  TComponent* Parent = nullptr,
                                  const TFormReadOptions& Options = {});
QEL_API TComponent* ReadComponent(const TFormObject& Tree, TComponent* Owner = nullptr,
                                  TComponent* Parent = nullptr,
                                  const TFormReadOptions& Options = {});

// Reads the file into Root, which stands for its top object: the file's class must be Root's
// class or one of its ancestors. Root takes the file's name and properties and owns what the
// file creates; on error those are freed and Root stays.
QEL_API void ReadForm(std::string_view Text, TComponent& Root,
                      const TFormReadOptions& Options = {});
QEL_API void ReadForm(const TFormObject& Tree, TComponent& Root,
                      const TFormReadOptions& Options = {});

// The same for the form file at Path. A file that cannot be read raises EFOpenError.
QEL_API TComponent* ReadComponentFile(const std::string& Path, TComponent* Owner = nullptr,
                                      TComponent* Parent = nullptr,
                                      const TFormReadOptions& Options = {});
QEL_API void ReadFormFile(const std::string& Path, TComponent& Root,
                          const TFormReadOptions& Options = {});

} // namespace fw
