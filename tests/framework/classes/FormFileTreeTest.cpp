/*
 * Pins down the in-memory tree of a form file: typed values, properties and objects. An accessor
 * called on a value of another kind throws EConvertError instead of converting. Trees compare by
 * content, with source positions left out, so a tree built in code can equal a parsed one.
 * Property lookup takes the whole dotted path and ignores ASCII case.
 */
#include "qeledit/framework/classes/FormFileTree.h"
#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

TEST(FormFileTreeTest, ReadingAValueAsAnotherKindIsAConvertError) {
    const TFormValue text = TFormValue::String("x");
    EXPECT_EQ(text.Kind(), TFormValueKind::String);
    EXPECT_EQ(text.AsString(), "x");
    try {
        text.AsInteger();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "form value is a string, not an integer");
    }
    EXPECT_THROW(TFormValue::Ident("x").AsString(), EConvertError);
    EXPECT_THROW(TFormValue::String("x").AsIdent(), EConvertError);
    // Even an integer is not widened to a float, so a caller that accepts both must check the kind
    // first.
    EXPECT_THROW(TFormValue::Integer(1).AsFloat(), EConvertError);
    EXPECT_THROW(TFormValue::Set({}).AsList(), EConvertError);
    EXPECT_THROW(TFormValue::List({}).AsCollection(), EConvertError);
    EXPECT_THROW(TFormValue::Collection({}).AsBinary(), EConvertError);
    EXPECT_THROW(TFormValue::Binary({}).AsSet(), EConvertError);
}

TEST(FormFileTreeTest, EqualityComparesContentNotPositions) {
    TFormObject a;
    a.ClassName = "T";
    a.Properties.push_back({"Left", TFormValue::Integer(1), 2, 3});
    TFormObject b = a;
    b.Line = 7;
    b.Properties[0].Line = 9;
    EXPECT_EQ(a, b);

    b.Properties[0].Path = "left";
    EXPECT_NE(a, b);
    b = a;
    // Setting 0 makes a difference, so 0 is a real position and not the mark of an object without
    // one.
    b.ChildPos = 0;
    EXPECT_NE(a, b);
    b = a;
    b.Kind = TFormObjectKind::Inline;
    EXPECT_NE(a, b);
    // A string and an identifier with the same text are different values.
    EXPECT_NE(TFormValue::String("True"), TFormValue::Ident("True"));
    // For doubles 0.0 == -0.0 holds, so equality here must also look at the sign, inside lists
    // too.
    EXPECT_NE(TFormValue::Float(0.0), TFormValue::Float(-0.0));
    EXPECT_NE(TFormValue::List({TFormValue::Float(0.0)}),
              TFormValue::List({TFormValue::Float(-0.0)}));
    EXPECT_EQ(TFormValue::List({TFormValue::Float(0.5)}),
              TFormValue::List({TFormValue::Float(0.5)}));
}

TEST(FormFileTreeTest, FindPropertyIgnoresAsciiCase) {
    TFormObject object;
    object.Properties.push_back({"Font.Style", TFormValue::Set({"fsBold"})});
    object.Properties.push_back({"Left", TFormValue::Integer(4)});
    const TFormProperty* left = object.FindProperty("LEFT");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Value.AsInteger(), 4);
    EXPECT_EQ(object.FindProperty("font.style"), &object.Properties[0]);
    // "Font" is a mere prefix of the stored path "Font.Style", and a prefix does not match.
    EXPECT_EQ(object.FindProperty("Font"), nullptr);
}

} // namespace
