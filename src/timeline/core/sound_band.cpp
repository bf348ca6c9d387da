// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_band.h"

#include <algorithm>
#include <array>

namespace lumetra {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

// The option letters one by one, in the order they are written: B binaural beat, D dual LFOs,
// ↗ soft on, ↘ soft off (of the light or the sound).
std::vector<std::string_view> OptionSymbols(const TimelineRecord& r) {
    std::vector<std::string_view> symbols;
    if (r.binauralBeat) symbols.push_back("B");
    if (r.dualLfos) symbols.push_back("D");
    if (r.lightSoftOn || r.soundSoftOn) symbols.push_back("\u2197");
    if (r.lightSoftOff || r.soundSoftOff) symbols.push_back("\u2198");
    return symbols;
}

std::string Joined(const std::vector<std::string_view>& symbols, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += symbols[i];
    return text;
}

}  // namespace

std::vector<BandColumn> SoundBand(const Timeline& timeline, const TimeWindow& window,
                                  double plotWidth, const TextWidth& textWidth) {
    const auto fits = [](double text, double room) { return text + 2 * kBandTextPadding <= room; };
    // Measured once: most columns of a long session are narrower than any caption.
    std::array<double, 4> tableWidths{};
    for (std::size_t i = 0; i < tableWidths.size(); ++i)
        tableWidths[i] = textWidth("T" + std::to_string(i + 1));
    const double ellipsisWidth = textWidth(kEllipsis);

    std::vector<BandColumn> columns;
    double lastDot = -1e9;
    for (const TimelineRecord& r : timeline.records) {
        if (!r.isRegular() || r.finishTenths() < window.first || r.startTenths > window.last)
            continue;
        BandColumn c;
        c.segment = r.segment;
        c.soundTable = std::clamp(r.soundTable, 1, 4);
        // A segment partly outside the window centres its captions in the part shown.
        c.left = std::max(0.0, window.xOf(static_cast<double>(r.startTenths), plotWidth));
        c.right = std::min(plotWidth, window.xOf(static_cast<double>(r.finishTenths()), plotWidth));
        if (fits(tableWidths[static_cast<std::size_t>(c.soundTable - 1)], c.width()))
            c.table = "T" + std::to_string(c.soundTable);
        const auto symbols = OptionSymbols(r);
        if (!symbols.empty()) {
            if (!fits(ellipsisWidth, c.width())) {
                const double middle = (c.left + c.right) / 2;
                c.optionsDot = middle - lastDot >= kOptionDotGap;
                if (c.optionsDot) lastDot = middle;
            } else if (const std::string all = Joined(symbols, symbols.size());
                       fits(textWidth(all), c.width())) {
                c.options = all;
            } else {
                // As many leading letters as fit before the ellipsis; "…" alone fits, as measured.
                std::size_t count = symbols.size() - 1;
                while (count > 0 &&
                       !fits(textWidth(Joined(symbols, count) + std::string(kEllipsis)), c.width()))
                    --count;
                c.options = Joined(symbols, count) + std::string(kEllipsis);
            }
        }
        columns.push_back(std::move(c));
    }
    return columns;
}

}  // namespace lumetra
