#include "buffer_row_shading.h"

#include "field_kinds.h"

namespace lumetra {
namespace {

constexpr std::uint32_t kWindow = 0x80000005;
constexpr std::uint32_t kWindowText = 0x80000008;
constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kGrayText = 0x80000010;

}  // namespace

FieldShade ShadeOfField(int field, int selectedParm, bool enabled) {
    if (!enabled) return {kButtonFace, kGrayText};
    if (IsStartRowField(field) == IsStartRowField(selectedParm)) return {kWindow, kWindowText};
    return {kButtonFace, kGrayText};
}

}  // namespace lumetra
