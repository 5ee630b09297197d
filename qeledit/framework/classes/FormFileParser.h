#pragma once
// Reads the text form-file format into a tree:
//
//   object Form1: TForm            (also "inherited", "inline", and "object TClass")
//     Caption = 'Demo'#13#10 + 'more'
//     Font.Style = [fsBold]
//     Items.Strings = ('a' 'b')
//     Buttons = < item Width = 20 end >
//     Glyph.Data = {0A0B}
//     object Edit1: TEdit [2]
//     end
//   end
//
// The text is UTF-8, and #nnn is a code point; text that is not valid UTF-8 is an older file in
// code page 1252 and is converted first. Keywords ignore case. Properties come before the child
// objects. Errors raise EReadError with the line and column; nesting deeper than kFormMaxNesting is
// one of them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/FormFileTree.h"

#include <string_view>

namespace fw {

QEL_API TFormObject ParseFormFile(std::string_view text);

} // namespace fw
