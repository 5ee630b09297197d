#pragma once
// The names a designer makes up: for new components and for new event handlers.

#include "qeledit/framework/base/Export.h"

#include <string>
#include <string_view>

namespace fw {

class TComponent;
class TPersistent;

// ClassName without its leading "T", followed by the smallest number from 1 that gives a name
// no component of Root has: "TQelEdit" -> "QelEdit1". Root may be nullptr (then "QelEdit1").
QEL_API std::string UniqueComponentName(const TComponent* Root, std::string_view ClassName);

// The name of a new handler of EventName on Instance: its name path without dots or brackets,
// then the event name without "On" ("Edit1" + "OnChange" -> "Edit1Change"). For Root itself the
// class name without "T" and without its trailing digits stands first ("TForm1" -> "FormCreate").
// "" when the instance has no name to build on.
QEL_API std::string HandlerNameFor(const TPersistent* Instance, const TComponent* Root,
                                   std::string_view EventName);

} // namespace fw
