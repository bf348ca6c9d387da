// How a step of the history reads in the Edit menu and the History panel.
#pragma once

#include <string>
#include <string_view>

namespace lumetra {

// "Set All Ch 1 Brightness, segments 1–1600", "Edit Time, segment 5"; "Edit" stands in
// for an unnamed action.
std::string StepCaption(std::string_view action, int first, int last);

}  // namespace lumetra
