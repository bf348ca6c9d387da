// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_file.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "common/core/sequential_text.h"

namespace lumetra {
namespace {

// Walks the file's items in order; each accessor consumes one item and leaves the
// target alone when the item is missing or of the wrong type.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : reader_(text) {}

    // True once an item was asked for past the end of the text.
    bool ranOut() const { return ranOut_; }

    template <typename Int>
    bool whole(Int& target) {
        auto item = next();
        if (!item) return false;
        auto v = SequentialReader::toWhole(*item, std::numeric_limits<Int>::min(),
                                           std::numeric_limits<Int>::max());
        if (v) target = static_cast<Int>(*v);
        return v.has_value();
    }
    template <typename Real>
    bool real(Real& target) {
        auto item = next();
        if (!item) return false;
        auto v = SequentialReader::toNumber(*item);
        // A number beyond the target's range would not convert; it counts as damaged.
        if (v && (*v > std::numeric_limits<Real>::max() || *v < std::numeric_limits<Real>::lowest()))
            v.reset();
        if (v) target = static_cast<Real>(*v);
        return v.has_value();
    }
    bool boolean(bool& target) {
        auto item = next();
        if (!item) return false;
        auto v = SequentialReader::toBoolean(*item);
        if (v) target = *v;
        return v.has_value();
    }
    bool text(std::string& target) {
        auto item = next();
        if (!item) return false;
        target = item->text;
        return true;
    }

private:
    std::optional<SequentialItem> next() {
        auto item = reader_.next();
        if (!item) ranOut_ = true;
        return item;
    }

    SequentialReader reader_;
    bool ranOut_ = false;
};

// Bytes no settings file holds: control characters other than tabs and line breaks (a file
// of zeros, or of random bytes, has them at once).
bool HoldsControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f;
    });
}

bool EndsWithLineBreak(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

std::string TrueFalseText(bool v) { return v ? "True" : "False"; }

void WriteBioFeedback(SequentialWriter& w, const AppConfig& c, int perLine) {
    for (std::size_t i = 0; i < c.special.biofeedback.size(); ++i) {
        w.number(c.special.biofeedback[i]);
        if ((i + 1) % perLine == 0) w.endLine();
    }
}

void WriteSpecialDefaults(SequentialWriter& w, const AppConfig& c, int pairsPerLine) {
    for (std::size_t i = 0; i < c.special.supplemental.size(); ++i) {
        w.number(c.special.supplemental[i].checked);
        if (pairsPerLine == 1) w.endLine();
        w.text(c.special.supplemental[i].caption);
        if ((i + 1) % pairsPerLine == 0) w.endLine();
    }
}

void WritePrinterFont(SequentialWriter& w, const AppConfig& c) {
    const PrinterFontSetting& f = c.printerFont;
    w.text(f.name).number(f.size).boolean(f.bold).boolean(f.italic).number(f.listPosition).endLine();
}

}  // namespace

AppConfig BuiltInConfig(char decimalSep) {
    AppConfig c;
    c.special = BuiltInSpecialDefaults(decimalSep);
    return c;
}

ConfigRead ReadConfigText(std::string_view text, const ScreenTwips& screen, AppConfig& config) {
    if (HoldsControlBytes(text)) return ConfigRead::Damaged;
    AppConfig c = config;
    ItemReader in(text);
    // Every settings file begins with the port number.
    LinkSettings& link = c.link;
    WindowSettings& window = c.window;
    if (!in.whole(link.commPort)) return ConfigRead::Damaged;
    if (link.commPort < 1 || link.commPort > 16) link.commPort = 2;
    if (in.real(window.top) && window.top > screen.height) window.top = 0;
    if (in.real(window.left) && window.left > screen.width) window.left = 0;
    in.boolean(window.viewBufferCode);
    in.boolean(link.viewSensorData);
    if (in.whole(window.visibleRows)) window.visibleRows = std::clamp<std::int16_t>(window.visibleRows, 3, 25);
    if (in.whole(link.transferRate)) link.transferRate = std::clamp(link.transferRate, 1, 6);
    if (in.whole(c.run.delay)) c.run.delay = std::clamp(c.run.delay, 0, 10);
    std::string noRepeat;
    if (in.text(noRepeat)) c.run.noRepeat = SequentialReader::toBoolean({noRepeat, true}).value_or(false);
    for (std::uint8_t& b : c.special.biofeedback) in.whole(b);
    for (SupplementalDefault& d : c.special.supplemental) {
        in.whole(d.checked);
        in.text(d.caption);
    }
    in.whole(link.forwardSensorData);
    PrinterFontSetting& f = c.printerFont;
    in.text(f.name);
    in.real(f.size);
    in.boolean(f.bold);
    in.boolean(f.italic);
    if (in.real(f.listPosition) && f.listPosition < 0) f.listPosition = 0;
    // A short file that ends at a line break leaves the later settings as they were; one that
    // stops within a line was cut off while it was written or copied.
    if (in.ranOut() && !EndsWithLineBreak(text)) return ConfigRead::Damaged;
    config = std::move(c);
    return ConfigRead::Read;
}

std::string WriteConfigText(const AppConfig& c) {
    SequentialWriter w;
    w.number(c.link.commPort).endLine();
    w.number(c.window.top).endLine();
    w.number(c.window.left).endLine();
    w.boolean(c.window.viewBufferCode).endLine();
    w.boolean(c.link.viewSensorData).endLine();
    w.number(c.window.visibleRows).endLine();
    w.number(c.link.transferRate).endLine();
    w.number(c.run.delay).endLine();
    w.text(TrueFalseText(c.run.noRepeat)).endLine();
    WriteBioFeedback(w, c, 1);
    WriteSpecialDefaults(w, c, 1);
    w.number(c.link.forwardSensorData).endLine();
    WritePrinterFont(w, c);
    return w.str();
}

std::string DefaultConfigText(const AppConfig& c) {
    SequentialWriter w;
    w.number(c.link.commPort).endLine();
    w.number(0).endLine();
    w.number(0).endLine();
    w.text("False").endLine();
    w.text("False").endLine();
    w.number(7).endLine();
    w.number(1).endLine();
    w.number(2).endLine();
    w.text("False").endLine();
    WriteBioFeedback(w, c, 8);
    WriteSpecialDefaults(w, c, 3);
    w.number(0).endLine();
    WritePrinterFont(w, c);
    return w.str();
}

}  // namespace lumetra
