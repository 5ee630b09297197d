#pragma once
// The designer's editor of one published property of one instance: the text that the object
// inspector shows and accepts, the list of values it offers, the dialog behind its button and
// the sub-properties it unfolds. Subclasses per property kind; GetPropertyEditors (in
// PropertyEditors.h) picks the right one.
//
// A value that the property cannot take raises EPropertyError naming the property; a value
// taken tells the designer (Modified).

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class IDesigner;
class TComponent;
class TPersistent;
class TPropInfo;
class TPropertyEditor;

enum TPropertyAttribute {
    paValueList,     // GetValues offers the values
    paSubProperties, // GetProperties unfolds the parts
    paDialog,        // Edit opens a dialog
    paMultiSelect,   // may be edited on several components at once
    paAutoUpdate,    // SetValue on every keystroke
    paSortList,      // the values are shown sorted
    paReadOnly,      // the text cannot be typed in
    paRevertable     // may be reverted to the inherited value
};
using TPropertyAttributes = TSet<TPropertyAttribute>;

using TPropertyEditorList = std::vector<std::unique_ptr<TPropertyEditor>>;

class QEL_API TPropertyEditor {
public:
    // Edits Prop of Instance. Component is the component that the instance belongs to (itself,
    // the owner of a sub-object, of a collection item); found through the owners when nullptr.
    TPropertyEditor(IDesigner* Designer, TPersistent* Instance, const TPropInfo& Prop,
                    TComponent* Component = nullptr);
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;
    virtual ~TPropertyEditor() = default;

    IDesigner* Designer() const { return designer_; }
    TPersistent* Instance() const { return instance_; }
    TComponent* Component() const { return component_; }
    const TPropInfo& PropInfo() const { return prop_; }

    virtual std::string GetName() const;
    virtual TPropertyAttributes GetAttributes() const;
    virtual std::string GetValue() const;
    virtual void SetValue(const std::string& Value);
    // The values offered by a value list, in the order shown.
    virtual void GetValues(std::vector<std::string>& Values) const;
    // The editors of the parts of a property with sub-properties.
    virtual void GetProperties(TPropertyEditorList& Editors) const;
    // The dialog or default action behind the property; the base does nothing.
    virtual void Edit();

    // Tells the designer that the instance changed.
    void Modified();

protected:
    // Runs Write and then Modified; an fw::Exception from Write becomes an EPropertyError that
    // names the property. WriteValue first refuses a property without a writer.
    template <class F> void WriteValue(F Write) {
        CheckWritable();
        Apply(Write);
    }
    template <class F> void Apply(F Change) {
        try {
            Change();
        } catch (const Exception& e) {
            RaiseWriteError(e);
        }
        Modified();
    }
    // Raises EPropertyError for a property without a writer.
    void CheckWritable() const;
    [[noreturn]] void RaiseWriteError(const Exception& Error) const;
    [[noreturn]] void RaiseInvalid(const std::string& Value, const std::string& What) const;

private:
    IDesigner* designer_;
    TPersistent* instance_;
    const TPropInfo& prop_;
    TComponent* component_;
};

} // namespace fw
