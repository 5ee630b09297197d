#pragma once
// The text of demo.dfm and the project's version, built into the program so that it runs from
// anywhere.

#include <string_view>

std::string_view DemoFormText();
// The version the demo's About box names.
extern const char* const kDemoVersion;
