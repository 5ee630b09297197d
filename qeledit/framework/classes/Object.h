#pragma once
// The root of the class tree. Every class declares its class information with two lines:
//
//   static constexpr TClassInfo ClassInfo = DescribeClass<TFoo, TBar>("TFoo");
//   TClass ClassType() const override { return &ClassInfo; }
//
// and, when it publishes properties, a public static Publish (see PropertyBuilder.h).
// Objects of the tree are not copyable; persistent ones copy with Assign.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/ClassInfo.h"
#include "qeledit/framework/classes/PropertyBuilder.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Creates a T for TClassInfo::Construct (defined below TObject).
template <class T> TObject* NewInstance(TObject* Arg);

// The class information of T, a direct descendant of Parent.
template <class T, class Parent> constexpr TClassInfo DescribeClass(std::string_view Name) {
    return {Name, &Parent::ClassInfo, &NewInstance<T>, &PublishedProperties<T, Parent>};
}

class QEL_API TObject {
public:
    static constexpr TClassInfo ClassInfo{"TObject", nullptr, &NewInstance<TObject>,
                                          &PublishedProperties<TObject, void>};

    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    virtual TClass ClassType() const { return &ClassInfo; }
    std::string ClassName() const { return ClassType()->ClassName(); }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass Ancestor) const { return ClassType()->InheritsFrom(Ancestor); }
};

// A class takes the constructor argument of the type it names as TCreateArg (TComponent gives
// its owner, TCollectionItem its collection); without one it is made by its default constructor.
template <class T> TObject* NewInstance(TObject* Arg) {
    static_assert(std::is_base_of_v<TObject, T>);
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else if constexpr (requires { typename T::TCreateArg; }) {
        using A = typename T::TCreateArg;
        if constexpr (std::is_constructible_v<T, A*>) {
            A* typed = dynamic_cast<A*>(Arg);
            if (Arg != nullptr && typed == nullptr)
                throw EInvalidOperation("Cannot create a " + std::string(T::ClassInfo.Name) +
                                        " with a " + Arg->ClassName());
            return new T(typed);
        } else {
            return nullptr;
        }
    } else if constexpr (std::is_default_constructible_v<T>) {
        return new T();
    } else {
        return nullptr;
    }
}

// Object as a T, or nullptr: what dynamic_cast gives (also while the object is made or freed,
// when its class is that of the part being made), told by its class record at a fraction of
// the cost, for the paths that ask it of every child or item. T declares its own ClassInfo.
template <class T, class From>
auto ClassCast(From* Object) -> std::conditional_t<std::is_const_v<From>, const T*, T*> {
    static_assert(std::is_base_of_v<TObject, T> && std::is_base_of_v<TObject, From>);
    if (Object == nullptr || !Object->ClassType()->InheritsFrom(&T::ClassInfo))
        return nullptr;
    return static_cast<std::conditional_t<std::is_const_v<From>, const T*, T*>>(Object);
}

} // namespace fw
