/*
 * Checks how classes describe themselves at run time, how persistent objects copy into each other
 * and how a sub-object builds its name path. The small classes below publish a static ClassInfo
 * and return its address from ClassType, so two classes are the same when the addresses are, and
 * the tests compare pointers. A copy starts in the destination's Assign; when that does not know
 * the source, the source's AssignTo gets a turn, and if that fails too the copy ends in
 * EConvertError.
 */
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/Persistent.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

// Two colour records: a TRgb copies itself onto a THsvLike through AssignTo, THsvLike knows
// nothing of TRgb, and TOther is copied by nobody.
class TRgb : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TRgb, TPersistent>("TRgb");
    TClass ClassType() const override { return &ClassInfo; }
    int Red = 0;

    // Takes Red from another TRgb or a class derived from it. For an unrelated source, or a null
    // one, the cast gives null and the base takes over; returning there instead would hide a copy
    // that did nothing.
    void Assign(const TPersistent* Source) override {
        if (const auto* rgb = dynamic_cast<const TRgb*>(Source)) {
            Red = rgb->Red;
            return;
        }
        TPersistent::Assign(Source);
    }

protected:
    // The body stands after THsvLike because it writes a field of that class and so needs the
    // complete type.
    void AssignTo(TPersistent* Dest) const override;
};

class THsvLike : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<THsvLike, TPersistent>("THsvLike");
    TClass ClassType() const override { return &ClassInfo; }
    int Value = 0;
};

void TRgb::AssignTo(TPersistent* Dest) const {
    if (auto* hsv = dynamic_cast<THsvLike*>(Dest)) {
        hsv->Value = Red;
        return;
    }
    TPersistent::AssignTo(Dest);
}

class TOther : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TOther, TPersistent>("TOther");
    TClass ClassType() const override { return &ClassInfo; }
};

class TDeepRgb : public TRgb {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TDeepRgb, TRgb>("TDeepRgb");
    TClass ClassType() const override { return &ClassInfo; }
};

// A sub-object that names itself through its owning component.
class TSubObject : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TSubObject, TPersistent>("TSubObject");
    TClass ClassType() const override { return &ClassInfo; }
    // With no default constructor, this class gives Construct nothing to build from when no
    // argument is passed, and the result is null.
    explicit TSubObject(TPersistent* Owner) : owner_(Owner) {}
    TPersistent* GetOwner() const override { return owner_; }

private:
    TPersistent* owner_;
};

TEST(ObjectClassInfo, NamesParentsAndAncestry) {
    TDeepRgb deep;
    const TObject& object = deep;
    EXPECT_EQ(object.ClassName(), "TDeepRgb");
    EXPECT_EQ(object.ClassParent(), &TRgb::ClassInfo);
    EXPECT_EQ(TRgb::ClassInfo.Parent, &TPersistent::ClassInfo);
    EXPECT_EQ(TObject::ClassInfo.Parent, nullptr);

    struct TRow {
        TClass Class;
        TClass Ancestor;
        bool Expected;
    };
    // A class counts as its own ancestor, the relation runs upwards only, siblings are unrelated,
    // and a null ancestor gives false.
    const TRow rows[] = {
        {&TDeepRgb::ClassInfo, &TDeepRgb::ClassInfo, true},
        {&TDeepRgb::ClassInfo, &TRgb::ClassInfo, true},
        {&TDeepRgb::ClassInfo, &TObject::ClassInfo, true},
        {&TRgb::ClassInfo, &TDeepRgb::ClassInfo, false},
        {&TRgb::ClassInfo, &THsvLike::ClassInfo, false},
        {&TComponent::ClassInfo, &TPersistent::ClassInfo, true},
        {&TObject::ClassInfo, &TPersistent::ClassInfo, false},
        {&TRgb::ClassInfo, nullptr, false},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(row.Class->InheritsFrom(row.Ancestor), row.Expected)
            << row.Class->Name << " from " << (row.Ancestor ? row.Ancestor->Name : "nil");
    EXPECT_TRUE(object.InheritsFrom(&TRgb::ClassInfo));
}

TEST(ObjectClassInfo, ConstructMakesTheClassOrNothing) {
    std::unique_ptr<TObject> made(TDeepRgb::ClassInfo.Construct(nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "TDeepRgb");
    // No default constructor and no creation argument.
    EXPECT_EQ(TSubObject::ClassInfo.Construct(nullptr), nullptr);
    // A component made with something that is not a component.
    TRgb notAnOwner;
    // TRgb is persistent but no component, so it cannot own one; the argument is refused with an
    // exception rather than a null result.
    EXPECT_THROW(TComponent::ClassInfo.Construct(&notAnOwner), EInvalidOperation);
}

TEST(PersistentAssign, CopiesThroughEitherSide) {
    TRgb source;
    source.Red = 200;
    TRgb rgb;
    rgb.Assign(&source);
    EXPECT_EQ(rgb.Red, 200);
    THsvLike hsv;
    hsv.Assign(&source); // THsvLike does not know TRgb; TRgb::AssignTo does the work
    EXPECT_EQ(hsv.Value, 200);
}

TEST(PersistentAssign, ImpossibleCopyNamesBothClasses) {
    struct TRow {
        const TPersistent* Source;
        TPersistent* Dest;
        const char* Message;
    };
    TRgb rgb;
    THsvLike hsv;
    TOther other;
    // In the third row TRgb does have an AssignTo, but it serves THsvLike alone, so it passes
    // TOther on to the base and the error follows. A null source is named nil in the message.
    const TRow rows[] = {
        {&hsv, &rgb, "Cannot assign a THsvLike to a TRgb"},
        {&other, &hsv, "Cannot assign a TOther to a THsvLike"},
        {&rgb, &other, "Cannot assign a TRgb to a TOther"},
        {nullptr, &rgb, "Cannot assign a nil to a TRgb"},
    };
    for (const TRow& row : rows) {
        try {
            row.Dest->Assign(row.Source);
            ADD_FAILURE() << row.Message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
    }
}

TEST(PersistentNamePath, FollowsTheOwner) {
    TComponent edit(nullptr);
    edit.SetName("Edit1");
    TSubObject font(&edit);
    EXPECT_EQ(font.GetNamePath(), "Edit1.TSubObject");
    // An owner without a name adds neither a prefix nor a dot.
    TComponent unnamed(nullptr);
    TSubObject loose(&unnamed);
    EXPECT_EQ(loose.GetNamePath(), "TSubObject");
    TRgb alone;
    EXPECT_EQ(alone.GetNamePath(), "TRgb");
    EXPECT_EQ(alone.GetOwner(), nullptr);
}

} // namespace
