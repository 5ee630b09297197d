#include "qeledit/framework/classes/FormFileParser.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileLexer.h"

#include <climits>

namespace fw {

namespace {

bool IsObjectKeyword(const TFormToken& token) {
    return token.IsKeyword("object") || token.IsKeyword("inherited") || token.IsKeyword("inline");
}

class TParser {
public:
    explicit TParser(std::string_view text) : lexer_(text) { Advance(); }

    TFormObject ParseFile() {
        if (!IsObjectKeyword(token_)) {
            Fail("'object' expected");
        }
        TFormObject root = ParseObject();
        if (token_.Kind != TFormTokenKind::EndOfFile) {
            Fail("end of file expected");
        }
        return root;
    }

private:
    // Counts one level of nesting for as long as it lives.
    class TLevel {
    public:
        explicit TLevel(TParser& parser) : parser_(parser) {
            if (++parser_.depth_ > kFormMaxNesting) {
                parser_.Fail("objects, lists and collections nested deeper than " +
                             std::to_string(kFormMaxNesting) + " levels");
            }
        }
        ~TLevel() { --parser_.depth_; }
        TLevel(const TLevel&) = delete;
        TLevel& operator=(const TLevel&) = delete;

    private:
        TParser& parser_;
    };

    void Advance() { token_ = lexer_.Next(); }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw EReadError(token_.Line, token_.Column, reason);
    }

    void Expect(char symbol) {
        if (!token_.IsSymbol(symbol)) {
            Fail(std::string("'") + symbol + "' expected");
        }
        Advance();
    }

    // Object and class names are plain identifiers: the lexer reads dotted ones as one token.
    std::string PlainName(const TFormToken& token, const char* what) const {
        if (token.Text.find('.') != std::string::npos) {
            throw EReadError(token.Line, token.Column,
                             "invalid " + std::string(what) + " '" + token.Text + "'");
        }
        return token.Text;
    }

    TFormObject ParseObject() {
        TLevel level(*this);
        TFormObject object;
        object.Line = token_.Line;
        object.Column = token_.Column;
        if (token_.IsKeyword("inherited")) {
            object.Kind = TFormObjectKind::Inherited;
        } else if (token_.IsKeyword("inline")) {
            object.Kind = TFormObjectKind::Inline;
        }
        Advance();
        if (token_.Kind != TFormTokenKind::Ident) {
            Fail("object name or class name expected");
        }
        const TFormToken first = token_;
        Advance();
        if (token_.IsSymbol(':')) {
            Advance();
            if (token_.Kind != TFormTokenKind::Ident) {
                Fail("class name expected");
            }
            object.Name = PlainName(first, "object name");
            object.ClassName = PlainName(token_, "class name");
            Advance();
        } else {
            object.ClassName = PlainName(first, "class name");
        }
        if (token_.IsSymbol('[')) {
            Advance();
            if (token_.Kind != TFormTokenKind::Integer || token_.Integer < 0 ||
                token_.Integer > INT_MAX) {
                Fail("child position expected (an integer from 0 to " + std::to_string(INT_MAX) +
                     ")");
            }
            object.ChildPos = static_cast<int>(token_.Integer);
            Advance();
            Expect(']');
        }
        while (token_.Kind == TFormTokenKind::Ident && !token_.IsKeyword("end") &&
               !IsObjectKeyword(token_)) {
            object.Properties.push_back(ParseProperty());
        }
        while (IsObjectKeyword(token_)) {
            object.Children.push_back(ParseObject());
        }
        if (token_.Kind == TFormTokenKind::EndOfFile) {
            Fail("unexpected end of file, 'end' expected for object " +
                 (object.Name.empty() ? object.ClassName : object.Name));
        }
        if (!token_.IsKeyword("end")) {
            Fail("'end' expected");
        }
        Advance();
        return object;
    }

    TFormProperty ParseProperty() {
        TFormProperty property;
        property.Line = token_.Line;
        property.Column = token_.Column;
        property.Path = token_.Text;
        Advance();
        Expect('=');
        property.Value = ParseValue();
        return property;
    }

    TFormValue ParseValue() {
        switch (token_.Kind) {
        case TFormTokenKind::Integer: {
            const auto value = token_.Integer;
            Advance();
            return TFormValue::Integer(value);
        }
        case TFormTokenKind::Float: {
            const double value = token_.Float;
            Advance();
            return TFormValue::Float(value);
        }
        case TFormTokenKind::String:
            return ParseString();
        case TFormTokenKind::Ident: {
            std::string name = std::move(token_.Text);
            Advance();
            return TFormValue::Ident(std::move(name));
        }
        case TFormTokenKind::Binary: {
            std::vector<std::uint8_t> bytes(token_.Text.begin(), token_.Text.end());
            Advance();
            return TFormValue::Binary(std::move(bytes));
        }
        case TFormTokenKind::Symbol:
            if (token_.IsSymbol('[')) {
                return ParseSet();
            }
            if (token_.IsSymbol('(')) {
                return ParseList();
            }
            if (token_.IsSymbol('<')) {
                return ParseCollection();
            }
            break;
        case TFormTokenKind::EndOfFile:
            break;
        }
        Fail("property value expected");
    }

    TFormValue ParseString() {
        std::string text = std::move(token_.Text);
        Advance();
        while (token_.IsSymbol('+')) {
            Advance();
            if (token_.Kind != TFormTokenKind::String) {
                Fail("string expected after '+'");
            }
            text += token_.Text;
            Advance();
        }
        return TFormValue::String(std::move(text));
    }

    TFormValue ParseSet() {
        Advance(); // '['
        std::vector<std::string> elements;
        if (token_.IsSymbol(']')) {
            Advance();
            return TFormValue::Set(std::move(elements));
        }
        while (true) {
            if (token_.Kind != TFormTokenKind::Ident) {
                Fail("identifier expected in set");
            }
            elements.push_back(std::move(token_.Text));
            Advance();
            if (token_.IsSymbol(']')) {
                Advance();
                return TFormValue::Set(std::move(elements));
            }
            if (!token_.IsSymbol(',')) {
                Fail("',' or ']' expected in set");
            }
            Advance();
        }
    }

    TFormValue ParseList() {
        TLevel level(*this);
        Advance(); // '('
        std::vector<TFormValue> values;
        while (!token_.IsSymbol(')')) {
            if (token_.Kind == TFormTokenKind::EndOfFile) {
                Fail("unexpected end of file, ')' expected");
            }
            values.push_back(ParseValue());
        }
        Advance();
        return TFormValue::List(std::move(values));
    }

    TFormValue ParseCollection() {
        TLevel level(*this);
        Advance(); // '<'
        std::vector<TFormItem> items;
        while (!token_.IsSymbol('>')) {
            if (token_.Kind == TFormTokenKind::EndOfFile) {
                Fail("unexpected end of file, '>' expected");
            }
            if (!token_.IsKeyword("item")) {
                Fail("'item' or '>' expected");
            }
            TFormItem item;
            item.Line = token_.Line;
            item.Column = token_.Column;
            Advance();
            while (token_.Kind == TFormTokenKind::Ident && !token_.IsKeyword("end")) {
                item.Properties.push_back(ParseProperty());
            }
            if (token_.Kind == TFormTokenKind::EndOfFile) {
                Fail("unexpected end of file, 'end' expected for collection item");
            }
            if (!token_.IsKeyword("end")) {
                Fail("'end' expected");
            }
            Advance();
            items.push_back(std::move(item));
        }
        Advance();
        return TFormValue::Collection(std::move(items));
    }

    TFormFileLexer lexer_;
    TFormToken token_;
    int depth_ = 0;
};

} // namespace

TFormObject ParseFormFile(std::string_view text) {
    // Form files are UTF-8; one that is not is an older file in code page 1252.
    if (!IsValidUtf8(text)) {
        const std::string converted = Cp1252ToUtf8(text);
        return TParser(converted).ParseFile();
    }
    return TParser(text).ParseFile();
}

} // namespace fw
