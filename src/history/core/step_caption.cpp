/*
 * Builds a step's caption: the action, or "Edit", then one segment or a dashed range; a first
 * below 1 omits any range.
 */
#include "step_caption.h"

namespace lumetra {

std::string StepCaption(std::string_view action, int first, int last) {
    std::string caption(action.empty() ? std::string_view("Edit") : action);
    if (first < 1) return caption;
    if (last <= first) return caption + ", segment " + std::to_string(first);
    return caption + ", segments " + std::to_string(first) + "\u2013" + std::to_string(last);
}

}  // namespace lumetra
