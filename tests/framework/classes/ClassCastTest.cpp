// ClassCast answers as dynamic_cast does, from the class records: for every pair of classes,
// for nullptr and for const objects, and while an object is still being made.

#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace fw;

namespace {

// What a base constructor sees of the object it is making.
struct TSeen {
    // Both flags start out true, so a constructor that never recorded its answers would fail the
    // EXPECT_FALSE below.
    bool AsDerived = true;
    bool AsDerivedByDynamicCast = true;
};

class TBase : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TBase, TComponent>("TBase");
    TClass ClassType() const override { return &ClassInfo; }
    // Only declared here: the body casts to TDerived, which must be a complete class by then.
    TBase(TComponent* AOwner, TSeen* Seen);
};

class TDerived : public TBase {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDerived, TBase>("TDerived");
    TClass ClassType() const override { return &ClassInfo; }
    TDerived(TComponent* AOwner, TSeen* Seen) : TBase(AOwner, Seen) {}
};

TBase::TBase(TComponent* AOwner, TSeen* Seen) : TComponent(AOwner) {
    if (Seen != nullptr) {
        // While this body runs for a TDerived, virtual calls still resolve to TBase, so ClassType
        // returns the record of TBase and the cast must give nullptr, just as dynamic_cast does on
        // the next line.
        Seen->AsDerived = ClassCast<TDerived>(this) != nullptr;
        Seen->AsDerivedByDynamicCast = dynamic_cast<TDerived*>(this) != nullptr;
    }
}

template <class T> void ExpectAsDynamicCast(TObject* Object) {
    // The pointers themselves are compared, so a hit must give the same address and a miss must
    // give nullptr on both sides.
    EXPECT_EQ(ClassCast<T>(Object), dynamic_cast<T*>(Object))
        << Object->ClassName() << " as " << T::ClassInfo.Name;
    const TObject* constant = Object;
    EXPECT_EQ(ClassCast<T>(constant), dynamic_cast<const T*>(constant));
}

TEST(ClassCastTest, AnswersAsDynamicCastForEveryPair) {
    TDerived derived(nullptr, nullptr);
    TBase base(nullptr, nullptr);
    TComponent component(nullptr);
    TCollection collection(&TCollectionItem::ClassInfo);
    for (TObject* object :
         std::initializer_list<TObject*>{&derived, &base, &component, &collection}) {
        ExpectAsDynamicCast<TObject>(object);
        ExpectAsDynamicCast<TPersistent>(object);
        ExpectAsDynamicCast<TComponent>(object);
        ExpectAsDynamicCast<TBase>(object);
        ExpectAsDynamicCast<TDerived>(object);
        ExpectAsDynamicCast<TCollection>(object);
    }
    // A bare nullptr has no class to deduce the source type from, hence the static_cast.
    EXPECT_EQ(ClassCast<TComponent>(static_cast<TPersistent*>(nullptr)), nullptr);
}

TEST(ClassCastTest, AnObjectBeingMadeIsNotYetWhatItWillBe) {
    TSeen seen;
    TDerived derived(nullptr, &seen);
    EXPECT_FALSE(seen.AsDerived);
    EXPECT_EQ(seen.AsDerived, seen.AsDerivedByDynamicCast);
    // Once construction is over, the same cast succeeds, even from a pointer to a base class.
    EXPECT_NE(ClassCast<TDerived>(static_cast<TComponent*>(&derived)), nullptr);
}

} // namespace
