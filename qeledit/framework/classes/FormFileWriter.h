#pragma once
// Writes a tree in the canonical layout of the text form-file format: two spaces of indentation
// per level, properties before children, characters as UTF-8 inside quotes and control
// characters as #nnn, long strings split with '+', binary data in lines of 32 bytes, floats in
// their shortest exact form. Reading the text back gives an equal tree, and writing that gives
// the same text. A tree that has no such text (an invalid name, a string that is not UTF-8, a
// float that is not finite, nesting deeper than kFormMaxNesting) raises EWriteError, whose
// message names the object and property (Label1.Caption, Memo1.Lines.Strings[2]).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/FormFileTree.h"

#include <string>

namespace fw {

QEL_API std::string WriteFormFile(const TFormObject& root);

} // namespace fw
