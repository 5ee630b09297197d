#pragma once
// The collection editor without its window: the items of one collection property of a
// component, listed as "0 - TQelEditButton", with a selection whose properties can be edited,
// and the commands to add, insert, delete and move items. Every change tells the designer.
// The component must outlive the model (the host closes the editor when the component goes).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

#include <string>
#include <vector>

namespace fw {

class TCollection;
class TCollectionItem;

class QEL_API TCollectionEditorModel {
public:
    // Raises EDesignError when Component has no published collection property of that name.
    TCollectionEditorModel(IDesigner* Designer, TComponent* Component,
                           const std::string& PropertyName);

    TComponent* Component() const { return component_; }
    TCollection* Collection() const { return collection_; }
    const std::string& PropertyName() const { return propertyName_; }
    // "Editing Edit1.QelButtons".
    std::string Caption() const;

    int Count() const;
    // "Index - DisplayName" of every item, in order.
    std::vector<std::string> Items() const;
    std::string ItemText(int Index) const;

    // Add and Insert select the new item and return its index.
    int Add();
    int Insert(int Index);
    // The selection moves to the item that takes the place, or the last item, or none.
    void Delete(int Index);
    // The selection follows the moved item.
    void Move(int FromIndex, int ToIndex);

    // -1 selects nothing; other indexes outside the list raise EListError.
    void SelectItem(int Index);
    int Selected() const { return selected_; }
    TCollectionItem* SelectedItem() const;
    // The editors of the selected item's published properties (none without a selection).
    TPropertyEditorList PropertyEditors() const;

private:
    void CheckIndex(int Index, int Limit) const;
    void Changed();

    IDesigner* designer_;
    TComponent* component_;
    std::string propertyName_;
    TCollection* collection_ = nullptr;
    int selected_ = -1;
};

} // namespace fw
