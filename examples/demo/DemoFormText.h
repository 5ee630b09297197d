#pragma once
// The text of demo.dfm, built into the program so that it runs from anywhere.

#include <string_view>

std::string_view DemoFormText();
