#pragma once
// The collection editor as a window ("Editing QelEdit1.QelButtons"): the items in a list, and
// Add, Delete, Move up and Move down. Each command is one undo step of the designer; the item
// chosen in the list is what the object inspector shows. When an undo makes the components
// anew, the window finds its component again by name, or closes when it is gone.

#include "tools/qeldesigner/FormDesigner.h"
#include "tools/qeldesigner/KeyboardControl.h"

#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/design/CollectionEditorModel.h"

#include <functional>
#include <memory>
#include <string>

namespace qeldesigner {

// The items, owner-painted, one a row; Up and Down choose.
class TItemList : public TKeyboardControl {
public:
    explicit TItemList(fw::TComponent* AOwner);
    void SetItems(std::vector<std::string> Items, int Selected);
    std::function<void(int Index)> OnSelect;
    static constexpr int RowHeight = 18;

protected:
    void Paint() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

class TCollectionEditorWindow : public fw::TForm {
public:
    TCollectionEditorWindow(fw::TComponent* AOwner, TFormDesigner& Designer);

    // Shows the collection PropertyName of Component; EDesignError when it has none.
    void Open(fw::TComponent* Component, const std::string& PropertyName);
    fw::TCollectionEditorModel* Model() const { return model_.get(); }
    // After any change of the form: the list again, or the component found anew.
    void Reload();

    fw::TButton* AddButton() const { return add_; }
    fw::TButton* DeleteButton() const { return delete_; }
    fw::TButton* UpButton() const { return up_; }
    fw::TButton* DownButton() const { return down_; }
    TItemList* List() const { return list_; }

    // The item chosen (nullptr: none), for the inspector.
    std::function<void(fw::TPersistent* Item, fw::TComponent* Component)> OnSelectItem;

private:
    fw::TButton* MakeButton(const std::string& Caption, int Top, std::function<void()> Command);
    void Run(const std::function<void()>& Command);
    void ShowSelection();

    TFormDesigner& designer_;
    std::unique_ptr<fw::TCollectionEditorModel> model_;
    std::string componentName_;
    std::string propertyName_;
    int generation_ = 0;
    TItemList* list_;
    fw::TButton* add_;
    fw::TButton* delete_;
    fw::TButton* up_;
    fw::TButton* down_;
};

} // namespace qeldesigner
