#include "qeledit/framework/classes/FormFileWriter.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/FormFileError.h"

#include <charconv>
#include <cmath>

namespace fw {

namespace {

constexpr std::size_t kStringLineWidth = 64; // characters of quoted text before a '+'
constexpr std::size_t kBinaryLineBytes = 32;

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// What the lexer reads as one identifier token: names joined by single dots.
bool IsDottedName(std::string_view name, int maxDots) {
    int dots = 0;
    bool atStart = true;
    for (const char c : name) {
        if (c == '.') {
            if (atStart || ++dots > maxDots) {
                return false;
            }
            atStart = true;
        } else if (atStart ? IsIdentStart(c) : IsIdentChar(c)) {
            atStart = false;
        } else {
            return false;
        }
    }
    return !atStart;
}

// Names the parser would take for a keyword where a property is expected. A collection item
// holds no objects, so there only "end" is taken.
bool IsKeyword(std::string_view name, bool inItem) {
    if (SameText(name, "end")) {
        return true;
    }
    return !inItem &&
           (SameText(name, "object") || SameText(name, "inherited") || SameText(name, "inline"));
}

// Where a value stands, for a message that names it as a person sees it: the object, then
// property names and list or collection indexes (Label1.Caption, Memo1.Lines.Strings[2]).
struct TPlace {
    const TPlace* outer = nullptr;
    std::string_view name; // empty for an index
    std::size_t index = 0;

    std::string Shown() const {
        std::string shown = outer ? outer->Shown() : std::string();
        if (name.empty()) {
            return shown + "[" + std::to_string(index) + "]";
        }
        return shown.empty() ? std::string(name) : shown + "." + std::string(name);
    }
};

constexpr char kHex[] = "0123456789ABCDEF";

std::string HexByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return std::string("0x") + kHex[b >> 4] + kHex[b & 0x0F];
}

class TWriter {
public:
    std::string Write(const TFormObject& root) {
        WriteObject(root, 0);
        return std::move(out_);
    }

private:
    class TLevel {
    public:
        explicit TLevel(TWriter& writer) : writer_(writer) {
            if (++writer_.depth_ > kFormMaxNesting) {
                throw EWriteError("objects, lists and collections nested deeper than " +
                                  std::to_string(kFormMaxNesting) + " levels");
            }
        }
        ~TLevel() { --writer_.depth_; }
        TLevel(const TLevel&) = delete;
        TLevel& operator=(const TLevel&) = delete;

    private:
        TWriter& writer_;
    };

    void NewLine(int level) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    static void CheckName(std::string_view name, const char* what, int maxDots) {
        if (!IsDottedName(name, maxDots)) {
            throw EWriteError("'" + std::string(name) + "' is not a valid " + what);
        }
    }

    void WriteObject(const TFormObject& object, int level) {
        TLevel nesting(*this);
        switch (object.Kind) {
        case TFormObjectKind::Object:
            out_ += "object ";
            break;
        case TFormObjectKind::Inherited:
            out_ += "inherited ";
            break;
        case TFormObjectKind::Inline:
            out_ += "inline ";
            break;
        }
        if (!object.Name.empty()) {
            CheckName(object.Name, "object name", 0);
            out_ += object.Name;
            out_ += ": ";
        }
        CheckName(object.ClassName, "class name", 0);
        out_ += object.ClassName;
        if (object.ChildPos) {
            if (*object.ChildPos < 0) {
                throw EWriteError("child position " + std::to_string(*object.ChildPos) + " of " +
                                  object.ClassName + " is negative");
            }
            out_ += " [" + std::to_string(*object.ChildPos) + "]";
        }
        const TPlace place{nullptr, object.Name.empty() ? object.ClassName : object.Name};
        for (const TFormProperty& property : object.Properties) {
            NewLine(level + 1);
            WriteProperty(property, level + 1, false, place);
        }
        for (const TFormObject& child : object.Children) {
            NewLine(level + 1);
            WriteObject(child, level + 1);
        }
        NewLine(level);
        out_ += "end";
        if (level == 0) {
            out_ += '\n';
        }
    }

    void WriteProperty(const TFormProperty& property, int level, bool inItem, const TPlace& owner) {
        CheckName(property.Path, "property name", kFormMaxNameDots);
        if (IsKeyword(property.Path, inItem)) {
            throw EWriteError("'" + property.Path + "' is a keyword, not a property name");
        }
        out_ += property.Path;
        out_ += " = ";
        WriteValue(property.Value, level, TPlace{&owner, property.Path});
    }

    // level is that of the line the value starts on; its continuation lines go one deeper.
    void WriteValue(const TFormValue& value, int level, const TPlace& place) {
        switch (value.Kind()) {
        case TFormValueKind::Integer:
            out_ += std::to_string(value.AsInteger());
            break;
        case TFormValueKind::Float:
            WriteFloat(value.AsFloat());
            break;
        case TFormValueKind::String:
            WriteString(value.AsString(), level, place);
            break;
        case TFormValueKind::Ident:
            CheckName(value.AsIdent(), "identifier", kFormMaxNameDots);
            out_ += value.AsIdent();
            break;
        case TFormValueKind::Set:
            WriteSet(value.AsSet());
            break;
        case TFormValueKind::List:
            WriteList(value.AsList(), level, place);
            break;
        case TFormValueKind::Collection:
            WriteCollection(value.AsCollection(), level, place);
            break;
        case TFormValueKind::Binary:
            WriteBinary(value.AsBinary(), level);
            break;
        }
    }

    void WriteFloat(double value) {
        if (!std::isfinite(value)) {
            throw EWriteError("the float " + std::to_string(value) + " has no text form");
        }
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
        out_ += text;
        // Without a point or an exponent the text would read back as an integer.
        if (text.find_first_of(".e") == std::string_view::npos) {
            out_ += ".0";
        }
    }

    void WriteString(const std::string& text, int level, const TPlace& place) {
        if (text.empty()) {
            out_ += "''";
            return;
        }
        std::string piece;
        bool quoted = false;
        for (std::size_t at = 0; at < text.size();) {
            const Utf8Char c = DecodeUtf8(text, at);
            // A UTF-8 file cannot hold the byte, and every #code already means a character, so
            // no text reads back as it; refused rather than changed without a word.
            if (!c.valid) {
                throw EWriteError("the text of " + place.Shown() + " holds the byte " +
                                  HexByte(text[at]) + " (at byte " + std::to_string(at) +
                                  "), which is not UTF-8; a form file holds UTF-8 text only");
            }
            const std::string_view bytes(text.data() + at, static_cast<std::size_t>(c.length));
            at += static_cast<std::size_t>(c.length);
            if (static_cast<std::size_t>(Utf8Length(piece)) >= kStringLineWidth) {
                if (quoted) {
                    piece += '\'';
                }
                out_ += piece;
                out_ += " +";
                NewLine(level + 1);
                piece.clear();
                quoted = false;
            }
            // Characters as UTF-8 in quotes; control characters as #code.
            if (c.codePoint >= 0x20 && c.codePoint != 0x7F) {
                if (!quoted) {
                    piece += '\'';
                    quoted = true;
                }
                piece += bytes;
                if (c.codePoint == U'\'') {
                    piece += '\'';
                }
            } else {
                if (quoted) {
                    piece += '\'';
                    quoted = false;
                }
                piece += '#';
                piece += std::to_string(static_cast<std::uint32_t>(c.codePoint));
            }
        }
        if (quoted) {
            piece += '\'';
        }
        out_ += piece;
    }

    void WriteSet(const std::vector<std::string>& elements) {
        out_ += '[';
        for (std::size_t i = 0; i < elements.size(); ++i) {
            CheckName(elements[i], "set element", kFormMaxNameDots);
            if (i > 0) {
                out_ += ", ";
            }
            out_ += elements[i];
        }
        out_ += ']';
    }

    void WriteList(const std::vector<TFormValue>& values, int level, const TPlace& place) {
        TLevel nesting(*this);
        out_ += '(';
        for (std::size_t i = 0; i < values.size(); ++i) {
            NewLine(level + 1);
            WriteValue(values[i], level + 1, TPlace{&place, {}, i});
        }
        out_ += ')';
    }

    void WriteCollection(const std::vector<TFormItem>& items, int level, const TPlace& place) {
        TLevel nesting(*this);
        out_ += '<';
        for (std::size_t i = 0; i < items.size(); ++i) {
            NewLine(level + 1);
            out_ += "item";
            const TPlace itemPlace{&place, {}, i};
            for (const TFormProperty& property : items[i].Properties) {
                NewLine(level + 2);
                WriteProperty(property, level + 2, true, itemPlace);
            }
            NewLine(level + 1);
            out_ += "end";
        }
        out_ += '>';
    }

    void WriteBinary(const std::vector<std::uint8_t>& bytes, int level) {
        out_ += '{';
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % kBinaryLineBytes == 0) {
                NewLine(level + 1);
            }
            out_ += kHex[bytes[i] >> 4];
            out_ += kHex[bytes[i] & 0x0F];
        }
        out_ += '}';
    }

    std::string out_;
    int depth_ = 0;
};

} // namespace

std::string WriteFormFile(const TFormObject& root) {
    return TWriter().Write(root);
}

} // namespace fw
