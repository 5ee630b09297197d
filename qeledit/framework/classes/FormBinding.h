#pragma once
// What a form file's names are bound to when it is read: the event handlers a root offers by
// name (a form registers its methods, typically in its constructor), and the roots that a
// reference across forms may name (DataSource = Form2.DataSource1). Entries of a root go away
// when the root is destroyed.

#include "qeledit/framework/base/Export.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class TComponent;

// Handler holds exactly the std::function type of the slots it may be assigned to (a
// TNotifyEvent for OnClick). Names ignore letter case; registering a name again replaces it.
QEL_API void RegisterHandler(TComponent& Root, std::string_view Name, std::any Handler);
QEL_API void UnRegisterHandler(TComponent& Root, std::string_view Name);
// nullptr when Root offers no handler of that name.
QEL_API const std::any* FindHandler(const TComponent& Root, std::string_view Name);
QEL_API std::vector<std::string> HandlerNames(const TComponent& Root);

// The form reader registers every root it has read; a root leaves the list when destroyed.
QEL_API void RegisterGlobalRoot(TComponent& Root);
QEL_API void UnRegisterGlobalRoot(TComponent& Root);
// An application-wide lookup (the screen's forms, the data modules) asked before the list.
using TFindGlobalComponent = std::function<TComponent*(std::string_view Name)>;
QEL_API void SetFindGlobalComponent(TFindGlobalComponent Hook);
// The hook's answer, else the registered root of that name (ignoring letter case), else nullptr.
QEL_API TComponent* FindGlobalComponent(std::string_view Name);

} // namespace fw
