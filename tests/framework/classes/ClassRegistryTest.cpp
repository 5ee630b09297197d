/*
 * Checks how classes are registered, looked up by name, refused and removed, and how a component
 * is made from a looked-up class. The registry outlives a single test, so the fixture removes the
 * classes after each one, and tests rely on starting without them. Lookups compare the address of
 * the static ClassInfo, which tells two classes apart even when their names match.
 */
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Component.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fw;

namespace {

// ClassInfo describes the class and its parent; ClassType returns the same object, so an instance
// can be matched with its registry entry.
class TRegButton : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TRegButton, TComponent>("TRegButton");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
};

class TRegSpeedButton : public TRegButton {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TRegSpeedButton, TRegButton>("TRegSpeedButton");
    TClass ClassType() const override { return &ClassInfo; }
    using TRegButton::TRegButton;
};

// Another class that spells its name like TRegButton.
class TImpostor : public TComponent {
public:
    // Differs from "TRegButton" only in case, which is enough to clash because names are looked up
    // without regard to case.
    static constexpr TClassInfo ClassInfo = DescribeClass<TImpostor, TComponent>("TREGBUTTON");
    TClass ClassType() const override { return &ClassInfo; }
    using TComponent::TComponent;
};

// Leaves the registry as it found it.
class ClassRegistry : public ::testing::Test {
protected:
    // Lists the ancestors too, since registering TRegSpeedButton also adds TRegButton, TComponent
    // and TPersistent. The list is the same for every test, so it also names classes a given test
    // never registered.
    void TearDown() override {
        UnRegisterClasses({&TRegButton::ClassInfo, &TRegSpeedButton::ClassInfo,
                           &TImpostor::ClassInfo, &TComponent::ClassInfo, &TPersistent::ClassInfo});
    }
};

TEST_F(ClassRegistry, RegisteringAClassAlsoRegistersItsAncestors) {
    EXPECT_EQ(GetClass("TRegSpeedButton"), nullptr);
    RegisterClass(&TRegSpeedButton::ClassInfo);
    EXPECT_EQ(GetClass("tregspeedbutton"), &TRegSpeedButton::ClassInfo);
    EXPECT_EQ(GetClass("TRegButton"), &TRegButton::ClassInfo);
    EXPECT_EQ(GetClass("TComponent"), &TComponent::ClassInfo);
    EXPECT_EQ(GetClass("TPersistent"), &TPersistent::ClassInfo);
    // Registration climbs the ancestors only as far as TPersistent; TObject above it stays out.
    EXPECT_EQ(GetClass("TObject"), nullptr);
    RegisterClass(&TRegSpeedButton::ClassInfo); // twice is harmless
    const auto all = RegisteredClasses();
    EXPECT_EQ(std::count(all.begin(), all.end(), &TRegSpeedButton::ClassInfo), 1);
}

TEST_F(ClassRegistry, FindClassRaisesForUnknownNames) {
    RegisterClasses({&TRegButton::ClassInfo});
    EXPECT_EQ(FindClass("TRegButton"), &TRegButton::ClassInfo);
    try {
        FindClass("TFoo");
        FAIL() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TFoo not found");
    }
    UnRegisterClass(&TRegButton::ClassInfo);
    EXPECT_EQ(GetClass("TRegButton"), nullptr);
    EXPECT_THROW(FindClass("TRegButton"), EClassNotFound);
}

TEST_F(ClassRegistry, CreatesRegisteredComponentsByName) {
    RegisterClass(&TRegSpeedButton::ClassInfo);
    TComponent form(nullptr);
    // The form is passed as owner, so the new component appears as its component 0 and the test
    // does not delete it.
    TComponent* made = CreateComponent(FindClass("TRegSpeedButton"), &form);
    EXPECT_EQ(made->ClassType(), &TRegSpeedButton::ClassInfo);
    EXPECT_EQ(form.Components(0), made);
}

TEST_F(ClassRegistry, RefusesNonPersistentAndClashingClasses) {
    EXPECT_THROW(RegisterClass(&TObject::ClassInfo), EInvalidOperation);
    EXPECT_THROW(RegisterClass(nullptr), EInvalidOperation);
    RegisterClass(&TRegButton::ClassInfo);
    try {
        RegisterClass(&TImpostor::ClassInfo);
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "A class named TREGBUTTON already exists");
    }
    // The refused class must not replace the one that already holds the name.
    EXPECT_EQ(GetClass("TRegButton"), &TRegButton::ClassInfo);
}

} // namespace
