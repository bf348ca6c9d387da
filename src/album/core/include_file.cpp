// SPDX-License-Identifier: GPL-3.0-or-later
#include "include_file.h"

#include <algorithm>

namespace lumetra {
namespace {

// Number of $FF items on each Dc.B line of the utility fill.
constexpr std::size_t kFillItemsPerLine = 16;

// Collects the whole include text in out_. Every operator returns the writer so that pieces can be
// chained on one line.
class IncludeWriter {
public:
    IncludeWriter& operator<<(std::string_view text) {
        out_ += text;
        return *this;
    }
    // Numbers are written in decimal.
    IncludeWriter& operator<<(std::size_t number) { return *this << std::string_view(std::to_string(number)); }
    // Every line ends with CR LF, as the header promises.
    void endLine() { out_ += "\r\n"; }
    void line(std::string_view text) {
        *this << text;
        endLine();
    }
    // Tab, directive, tab, operand.
    template <typename T>
    void directive(std::string_view name, const T& operand) {
        *this << "\t" << name << "\t" << operand;
        endLine();
    }
    // Moves the text out, so it is called once, after the last line.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

// The image is built first, so ImageTooLarge is thrown before any text exists. Its size, start
// address and raw size feed the directives, while the session bytes are written from `sessions` in
// the same order the image lays them out.
std::string IncludeFileText(std::span<const SessionCodes> sessions, UploadTarget target) {
    const SessionImage image = BuildSessionImage(sessions, target);
    const bool utility = target == UploadTarget::Utility;
    const std::string_view count = utility ? "TopUSeshnNum" : "TopPSeshnNum";
    const std::string_view label = utility ? "UtilSes" : "LmtrSes";
    const std::size_t n = sessions.size();

    IncludeWriter w;
    // Only the utility text opens with an ORG at the image's start address.
    if (utility) w.directive("ORG", std::size_t{image.startAddress});
    // An Equ names the session count so that the Dc.B below can refer to it.
    w << count << "\tEqu\t" << n;
    w.endLine();
    w.line("");
    w.line("*Number of Sessions:");
    w.directive("Dc.B", count);
    w.line("");
    w.line("*Size of session UpLoad:");
    w.directive("Dc.W", image.bytes.size());
    w.line("");
    w.line("*SeshnAddrs:");
    // The address table holds one label per session; with two primary sessions these are
    // LmtrSes1Start and LmtrSes2Start, defined in the loop below.
    for (std::size_t i = 1; i <= n; ++i) w.directive("Dc.W", std::string(label) + std::to_string(i) + "Start");
    for (std::size_t i = 1; i <= n; ++i) {
        w.line("");
        w << label << i << "Start:";
        w.endLine();
        // Each session opens with its seconds word, as in the memory image.
        w.directive("Dc.W", std::size_t{SessionSeconds(sessions[i - 1])});
        for (const DeviceCode& code : sessions[i - 1]) {
            std::string bytes;
            // Bytes are joined with commas in decimal, so bytes 1, 2 and 3 give "1,2,3".
            for (std::uint8_t b : code) bytes += (bytes.empty() ? "" : ",") + std::to_string(b);
            w.directive("Dc.B", bytes);
        }
    }
    if (utility) {
        // The fill is what the image holds beyond the raw data and the trailer. A fill of 40 gives
        // lines of 16, 16 and 8 $FF items; a fill of 0 writes none.
        std::size_t fill = image.bytes.size() - image.rawSize - kUtilityTrailerSize;
        while (fill > 0) {
            const std::size_t items = std::min(fill, kFillItemsPerLine);
            std::string line = "$FF";
            for (std::size_t k = 1; k < items; ++k) line += ",$FF";
            w.directive("Dc.B", line);
            fill -= items;
        }
        // Trailer words in the image's order: the size, then the start address.
        w.directive("Dc.W", image.bytes.size());
        w.directive("Dc.W", std::size_t{image.startAddress});
    }
    return w.take();
}

// "Mine.LA2" gives "Mine.inc". With no point, find returns npos and substr keeps the whole name.
std::string IncludeFileName(std::string_view albumName) {
    return std::string(albumName.substr(0, albumName.find('.'))) + ".inc";
}

}  // namespace lumetra
