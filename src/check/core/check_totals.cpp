// SPDX-License-Identifier: GPL-3.0-or-later
// The whole session: the time it plays against the typed times, whether the device's
// session length can count it, and the memory it takes alone or in an album.
#include <cmath>
#include <span>
#include <string>

#include "check_parts.h"
#include "devicelink/core/device_memory_map.h"
#include "session/core/segment_coding.h"
#include "session_check.h"

namespace lumetra {
namespace {

// The session length the device keeps is 16 bits of whole seconds.
constexpr long long kLongestSessionSeconds = 65535;

// The figures the album lists and the device view give: each session's size, all of them
// with the album's header, and the image that holds them.
std::string SizesText(std::span<const std::size_t> recordCounts) {
    // Lists SessionBlockSize for each count, separated by commas, then RawImageSize of them all
    // together. A single count uses "size" rather than "sizes".
    std::string sizes;
    for (std::size_t count : recordCounts)
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(SessionBlockSize(count));
    return (recordCounts.size() == 1 ? "size " : "sizes ") + sizes + "; all " +
           std::to_string(RawImageSize(recordCounts)) + " bytes";
}

// Adds the image size for each upload target, computed from the same raw size, and the size of the
// session region they must fit in.
std::string AreaSizes(std::span<const std::size_t> recordCounts) {
    const std::size_t raw = RawImageSize(recordCounts);
    return SizesText(recordCounts) + ", image " +
           std::to_string(ImageSize(raw, UploadTarget::Primary)) + " in the primary area, " +
           std::to_string(ImageSize(raw, UploadTarget::Utility)) + " in the utility area, of " +
           std::to_string(kSessionRegionSize);
}

// A raw size that IsRawSizeTooLarge rejects fails before ImageSize is compared with the region.
bool Fits(std::size_t raw, UploadTarget target) {
    return !IsRawSizeTooLarge(raw) && ImageSize(raw, target) <= kSessionRegionSize;
}

}  // namespace

// Only regular segments are summed. played totals tenths exactly, while seconds adds each
// segment's truncated whole seconds, so two segments of 15 tenths give played 30 but seconds 2.
// seconds is the figure tested against the 16-bit limit.
void CheckTotals(const CheckInput& in, std::vector<Finding>& out) {
    long long played = 0, seconds = 0;
    double typed = 0;
    for (std::size_t i = 0; i < in.records.size(); ++i) {
        if (!in.records[i].isRegular()) continue;
        const long long tenths = DeviceTenths(in.derived[i]);
        played += tenths;
        seconds += tenths / 10;
        // typed stays a double and is rounded only once, at the llround below, so per-segment
        // fractions do not accumulate rounding.
        typed += SegTimeTenths(in.records[i].SegTime);
    }
    const char sep = in.decimalSep;
    if (seconds > kLongestSessionSeconds) {
        Finding f = MakeFinding(FindingCode::TooLong, 0, 0,
                                "plays " + PlayTimeText(seconds * 10, sep) + ", longer than the " +
                                    PlayTimeText(kLongestSessionSeconds * 10, sep) +
                                    " the device can hold");
        f.values = {{"seconds", static_cast<double>(seconds)},
                    {"longest", static_cast<double>(kLongestSessionSeconds)}};
        out.push_back(std::move(f));
    }
    const long long typedTenths = std::llround(typed);
    // Emitted on every call, even for an empty session, where both totals are 0. The values are
    // given in seconds.
    Finding time = MakeFinding(FindingCode::TotalTime, 0, 0,
                               "plays " + PlayTimeText(played, sep) +
                                   "; the typed times add up to " + PlayTimeText(typedTenths, sep));
    time.values = {{"played", static_cast<double>(played) / 10}, {"typed", typed / 10}};
    out.push_back(std::move(time));

    // A one-element array viewed as a span, so the single-session size uses the same functions as
    // the album. The count includes special records.
    const std::size_t counts[] = {in.records.size()};
    const std::size_t raw = RawImageSize(counts);
    // The session fits only if it fits both the primary and the utility area; one failure gives
    // ImageTooLarge.
    const bool fits = Fits(raw, UploadTarget::Primary) && Fits(raw, UploadTarget::Utility);
    Finding size = MakeFinding(
        fits ? FindingCode::ImageSize : FindingCode::ImageTooLarge, 0, 0,
        std::string(fits ? "fits alone: " : "does not fit alone: ") + AreaSizes(counts));
    size.values = {{"size", static_cast<double>(SessionBlockSize(counts[0]))},
                   {"raw", static_cast<double>(raw)},
                   {"primary", static_cast<double>(ImageSize(raw, UploadTarget::Primary))},
                   {"utility", static_cast<double>(ImageSize(raw, UploadTarget::Utility))},
                   {"area", static_cast<double>(kSessionRegionSize)}};
    out.push_back(std::move(size));
}

// Works from record counts alone, without a CheckInput. It always returns two findings, primary
// then utility, each judged on its own.
std::vector<Finding> CheckAlbumFit(std::span<const std::size_t> recordCounts) {
    std::vector<Finding> out;
    const std::size_t raw = RawImageSize(recordCounts);
    for (UploadTarget target : {UploadTarget::Primary, UploadTarget::Utility}) {
        const bool fits = Fits(raw, target);
        const std::size_t image = ImageSize(raw, target);
        const char* area = target == UploadTarget::Primary ? "primary" : "utility";
        Finding f =
            MakeFinding(fits ? FindingCode::AlbumFits : FindingCode::AlbumTooLarge, 0, 0,
                        std::to_string(recordCounts.size()) +
                            (recordCounts.size() == 1 ? " session, " : " sessions, ") +
                            SizesText(recordCounts) + ": an image of " + std::to_string(image) +
                            " bytes " + (fits ? "fits" : "does not fit") + " the " + area +
                            " area of " + std::to_string(kSessionRegionSize));
        f.values = {{"raw", static_cast<double>(raw)},
                    {"image", static_cast<double>(image)},
                    {"area", static_cast<double>(kSessionRegionSize)}};
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace lumetra
