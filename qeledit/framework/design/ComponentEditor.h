#pragma once
// The designer's editor of a component: the verbs it adds to the component's context menu and
// what a double-click on the component does. The designer makes one through
// TDesignHost::GetComponentEditor, uses it and frees it.

#include "qeledit/framework/base/Export.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class IDesigner;
class TComponent;

class QEL_API TComponentEditor {
public:
    // Component must not be nullptr (EDesignError).
    TComponentEditor(TComponent* AComponent, IDesigner* ADesigner);
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;
    virtual ~TComponentEditor() = default;

    // The double-click: runs the first verb when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(int Index);
    virtual std::string GetVerb(int Index);
    virtual int GetVerbCount();
    // Called after the designer copied the component to the clipboard, to add formats of the
    // editor's own; the base adds none.
    virtual void Copy();

    TComponent* Component() const { return component_; }
    IDesigner* Designer() const { return designer_; }

private:
    TComponent* component_;
    IDesigner* designer_;
};

// How an editor class is given to RegisterComponentEditor: a function that makes one.
using TComponentEditorClass =
    std::function<std::unique_ptr<TComponentEditor>(TComponent* AComponent, IDesigner* ADesigner)>;

// The editor class of E, a TComponentEditor made from (component, designer).
template <class E> TComponentEditorClass ComponentEditorClass() {
    return [](TComponent* AComponent, IDesigner* ADesigner) -> std::unique_ptr<TComponentEditor> {
        return std::make_unique<E>(AComponent, ADesigner);
    };
}

} // namespace fw
