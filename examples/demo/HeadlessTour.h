#pragma once
// The demo without a display: the form under a manual clock, driven through injected input
// into its interesting states, each saved as a PNG file.

#include <string>
#include <vector>

class TDemoForm;

// Form must be shown, with the application on a manual clock and a dialog service that
// answers one open-file request. Returns the paths written, in order; raises fw::Exception
// when a step does not reach its state, or a file cannot be written.
std::vector<std::string> RenderDemoTour(TDemoForm& Form, const std::string& Folder);
