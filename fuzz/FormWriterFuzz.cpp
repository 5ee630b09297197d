// Builds a form-file tree from the input bytes (names, strings, numbers, sets, lists,
// collections and binary data of any content, strings that are not UTF-8 now and then), writes it
// and parses the text back: the writer either refuses the tree with an error or writes text that
// reads back to the same tree and writes again to the same text. The parser's own target starts
// from text, so it never hands the writer what no text parses to; this one does.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileParser.h"
#include "qeledit/framework/classes/FormFileWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace fw;

// Hands out the input a piece at a time; zeros once it runs out.
class Source {
public:
    Source(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }
    // Mostly identifiers, sometimes any bytes: the writer must refuse what it cannot write.
    std::string Name(bool dotted = false) {
        const std::uint8_t length = Byte() % 12;
        const bool raw = Byte() % 16 == 0;
        std::string name;
        static constexpr char kIdent[] = "abcXYZ_019.";
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = Byte();
            name += raw ? static_cast<char>(b) : kIdent[b % (dotted ? 11 : 10)];
        }
        return name;
    }
    // Mostly UTF-8 of any characters, sometimes any bytes: the writer must refuse a string
    // that is not UTF-8, and a refusal ends the input, so most strings are characters.
    std::string Text() {
        const std::uint8_t length = Byte() % 40;
        const bool raw = Byte() % 16 == 0;
        std::string text;
        for (int i = 0; i < length; ++i) {
            const char32_t b = Byte();
            if (raw || b < 0x80)
                text += static_cast<char>(b);
            else // surrogates come out as U+FFFD
                AppendUtf8(text, ((b & 0x7F) << 14 | char32_t{Byte()} << 7 | Byte()) % 0x110000);
        }
        return text;
    }
    std::vector<std::uint8_t> Bytes() {
        const std::uint8_t length = Byte() % 40;
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < length; ++i)
            bytes.push_back(Byte());
        return bytes;
    }
    std::int64_t Integer() {
        std::uint64_t v = 0;
        for (int i = 0, n = Byte() % 9; i < n; ++i)
            v = (v << 8) | Byte();
        return static_cast<std::int64_t>(v);
    }
    double Float() {
        std::uint64_t bits = static_cast<std::uint64_t>(Integer());
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return std::isnan(v) ? 0.5 : v; // NaN equals nothing, not even itself
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr int kMaxDepth = 6;

std::vector<TFormProperty> Properties(Source& in, int depth);

TFormValue Value(Source& in, int depth) {
    switch (in.Byte() % 8) {
    case 0:
        return TFormValue::Integer(in.Integer());
    case 1:
        return TFormValue::Float(in.Float());
    case 2:
        return TFormValue::String(in.Text());
    case 3:
        return TFormValue::Ident(in.Name());
    case 4: {
        std::vector<std::string> elements;
        for (int i = 0, n = in.Byte() % 5; i < n; ++i)
            elements.push_back(in.Name());
        return TFormValue::Set(std::move(elements));
    }
    case 5: {
        std::vector<TFormValue> values;
        for (int i = 0, n = depth < kMaxDepth ? in.Byte() % 5 : 0; i < n; ++i)
            values.push_back(Value(in, depth + 1));
        return TFormValue::List(std::move(values));
    }
    case 6: {
        std::vector<TFormItem> items;
        for (int i = 0, n = depth < kMaxDepth ? in.Byte() % 4 : 0; i < n; ++i)
            items.push_back(TFormItem{Properties(in, depth + 1)});
        return TFormValue::Collection(std::move(items));
    }
    default:
        return TFormValue::Binary(in.Bytes());
    }
}

std::vector<TFormProperty> Properties(Source& in, int depth) {
    std::vector<TFormProperty> properties;
    for (int i = 0, n = in.Byte() % 6; i < n && !in.Empty(); ++i) {
        TFormProperty property;
        property.Path = in.Name(true);
        property.Value = Value(in, depth);
        properties.push_back(std::move(property));
    }
    return properties;
}

TFormObject Object(Source& in, int depth) {
    TFormObject object;
    object.Kind = static_cast<TFormObjectKind>(in.Byte() % 3);
    object.Name = in.Name();
    object.ClassName = in.Name();
    if (in.Byte() % 4 == 0)
        object.ChildPos = in.Byte();
    object.Properties = Properties(in, depth);
    for (int i = 0, n = depth < kMaxDepth ? in.Byte() % 4 : 0; i < n && !in.Empty(); ++i)
        object.Children.push_back(Object(in, depth + 1));
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Source in(data, size);
    const TFormObject tree = Object(in, 0);
    std::string written;
    try {
        written = WriteFormFile(tree);
    } catch (const Exception&) {
        return 0; // refused: a tree no text could hold
    }
    try {
        const TFormObject again = ParseFormFile(written);
        if (!(again == tree)) {
            std::fprintf(stderr, "the tree changed through its text:\n%s\n", written.c_str());
            std::abort();
        }
        if (WriteFormFile(again) != written) {
            std::fprintf(stderr, "writing is not stable:\n%s\n", written.c_str());
            std::abort();
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "written text does not read back: %s\n%s\n", e.what(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
