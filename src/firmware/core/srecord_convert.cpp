// SPDX-License-Identifier: GPL-3.0-or-later
#include "srecord_convert.h"

#include <algorithm>
#include <cctype>

namespace lumetra {
namespace {

// Reasons passed back through SRecordConversion::error. ConversionErrorMessage puts them above the
// closing text.
constexpr const char* kNotSRecord = "Data line was not formatted as an 'S' record!";
constexpr const char* kFirstNotS0 = "First line of file not <S0> type!";
constexpr const char* kPrematureEof = "Premature EOF encountered!";
constexpr const char* kBadFirstAddress = "Incorrect address value for data!";
constexpr const char* kNoCoreData = "No Core Data found!";
constexpr const char* kNotHex = "Non Hexidecimal character encountered!";
constexpr const char* kTrailingCharacter = "Single trailing character remained!";
constexpr const char* kLineTooLong = "Data in line more than 32 bytes!";

// S1 + byte count (2) + address (4) + checksum (2): the shortest data line.
constexpr std::size_t kShortestDataLine = 10;

// Only upper-case digits: the device's tools never write lower case, so it means a foreign file.
int HexValue(char c) {
    // Returns -1 for anything else, including 'a' to 'f'. Callers treat a negative value as "not
    // hex".
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes hex in upper case without leading zeros. The do-while makes 0 give "0" rather than empty
// text.
std::string Hex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

// Accepts the extension with or without its leading point, in any case: ".s19", "S19" and ".S19"
// all count.
bool IsS19(std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    std::string upper(extension);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "S19";
}

// Lines end at CR, LF or CR LF; the last one may have no end.
class LineReader {
public:
    // Only views the text, so the text must outlive the reader.
    explicit LineReader(std::string_view text) : text_(text) {}

    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        // Example: "S0..\r\nS1..\n" gives two lines and then false. A CR LF pair counts as one
        // line end, and a final line end adds no empty line.
        std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // Only CR followed by LF is joined. "\n\r" ends two lines, and the empty line between them
        // then fails as not an S-record.
        if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Collects data lines into 64-byte records, section by section, until the end of the image.
class RecordBuilder {
public:
    // In both modes a record closes once it holds more than lineLimit_ bytes. With 16-byte lines
    // that happens on the fourth line (16, 32, 48, then 64). With 32-byte lines it happens on the
    // second (32, then 64).
    RecordBuilder(int boundary, const AlignmentQuestion& ask)
        : boundary_(boundary), lineLimit_(boundary == 16 ? 48 : 32), ask_(ask) {}

    // The reason when the line is refused; empty when taken, discarded or past the end.
    std::string dataLine(std::string_view line) {
        // Ten characters is the minimum: type, byte count, a four-digit address and the checksum,
        // with no data.
        if (line.size() < kShortestDataLine) return kNotSRecord;
        // Checks every character after the type, byte count and checksum included. A lower-case or
        // stray character anywhere refuses the line.
        for (char c : line.substr(2))
            if (HexValue(c) < 0) return kNotHex;
        std::uint32_t address = 0;
        // Reads characters 4 to 7, which hold a 16-bit address. "S1138000..." gives 0x8000.
        for (char c : line.substr(4, 4)) address = address * 16 + HexValue(c);

        if (!started_) {
            // The first data line must start section 1 at 0x8000.
            if (address != SectionStart(kFirstSection)) return kBadFirstAddress;
            started_ = true;
            // Setting previous_ one boundary back makes the first line look contiguous, so the gap
            // test below does not open a new section for it.
            previous_ = static_cast<long>(address) - boundary_;
        }
        // A misaligned line is dropped whatever the answer. Abort only sets the flag, and
        // ConvertSRecords checks it after this empty return.
        if (address % boundary_ != 0) {
            if (ask_({static_cast<std::uint16_t>(address), boundary_}) == AlignmentAnswer::Abort)
                aborted_ = true;
            return {};
        }
        // A gap closes the pending record and moves to the next section. With boundary 32, 0x8020
        // after 0x8000 continues the record. 0xCD80 after 0x8FE0 starts the next section.
        if (static_cast<long>(address) - boundary_ != previous_ && count_ > 0) {
            complete();
            ++section_;
        }
        // The section_ >= kEndSection test comes first so SectionStart is never asked for a
        // section above 8. When the address reaches the next section's start, the record closes.
        // From section 7 on, that line ends the image instead of being added.
        if (section_ >= kEndSection || address >= SectionStart(section_ + 1)) {
            complete();
            if (section_ >= kPreferencesSection) {
                finish(address);
                return {};
            }
            ++section_;
        }
        // Takes the data characters between the address and the two checksum characters.
        return add(address, line.substr(8, line.size() - kShortestDataLine));
    }

    bool done() const { return done_; }
    bool aborted() const { return aborted_; }
    std::vector<ImageRecord> take() { return std::move(records_); }

private:
    // Bytes are packed one after another in the order the lines come, not placed by their address
    // within the record. Only the first line of a record sets its address.
    std::string add(std::uint32_t address, std::string_view hex) {
        if (count_ == 0) current_.address = address;
        std::size_t i = 0;
        for (; i + 1 < hex.size(); i += 2) {
            // Checked before each byte is stored. With 32-byte lines, a second line of 40 bytes
            // fails at its 33rd byte.
            if (count_ == kImageDataSize) return kLineTooLong;
            current_.data[count_++] =
                static_cast<std::uint8_t>(HexValue(hex[i]) * 16 + HexValue(hex[i + 1]));
        }
        // An odd number of data characters leaves one over, and that refuses the line.
        if (i < hex.size()) return kTrailingCharacter;
        previous_ = address;
        // previous_ moves only for a line that was taken whole, so a refused line never shifts the
        // gap test.
        if (count_ > lineLimit_) complete();
        return {};
    }

    // A record without data is not written: the image has nothing to put there.
    void complete() {
        // Does nothing when no bytes are pending, so closing twice in a row, as dataLine can,
        // writes one record.
        if (count_ == 0) return;
        current_.section = section_;
        records_.push_back(current_);
        // Refilled after the copy, so bytes a later record leaves unwritten read as erased memory.
        current_.data.fill(kDeviceImageFill);
        count_ = 0;
    }

    // The end record takes the address of the line that ended the image. All its data bytes are
    // the fill value.
    void finish(std::uint32_t address) {
        ImageRecord end;
        end.section = kEndSection;
        end.address = address;
        end.data.fill(kDeviceImageFill);
        records_.push_back(end);
        done_ = true;
    }

    const int boundary_;
    const std::size_t lineLimit_;
    // Only a reference: the caller's question must outlive the builder. ConvertSRecords passes its
    // own parameter.
    const AlignmentQuestion& ask_;
    std::vector<ImageRecord> records_;
    // Starts filled with the erase value rather than zero, like every record after complete().
    ImageRecord current_ = [] {
        ImageRecord r;
        r.data.fill(kDeviceImageFill);
        return r;
    }();
    std::size_t count_ = 0;
    int section_ = kFirstSection;
    // Address of the last line taken, compared against each new line to spot gaps.
    long previous_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool aborted_ = false;
};

}  // namespace

// Example: address 0x8010 on boundary 32 gives "Address <8010> does not lie on a <MOD32>" and the
// second line. The UI splits the two lines at CR LF.
std::string AlignmentNoticeText(const MisalignedLine& line) {
    return "Address <" + Hex(line.address) + "> does not lie on a <MOD" +
           std::to_string(line.boundary) + ">\r\n boundary and will be discarded.";
}

SRecordConversion ConvertSRecords(std::string_view text, std::string_view extension,
                                  const AlignmentQuestion& ask) {
    const bool s19 = IsS19(extension);
    // The boundary follows only the extension, never the file's content.
    RecordBuilder builder(s19 ? 16 : 32, ask);
    SRecordConversion result;
    // Returns a copy of result carrying the reason and the line count reached so far.
    auto fail = [&result](std::string reason) {
        result.error = std::move(reason);
        return result;
    };

    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        // Counts every line, S0 lines included, so the number matches the file's own lines.
        ++result.line;
        const std::string_view kind = line.substr(0, 2);
        if (kind != "S0" && kind != "S1" && kind != "S9") return fail(kNotSRecord);
        // Only files that are not .s19 must open with an S0 line.
        if (result.line == 1 && !s19 && kind != "S0") return fail(kFirstNotS0);
        // An S9 line is only reached if the image has not ended yet. An image ends when a data
        // line arrives at or past section 8's start while in section 7 or later.
        if (kind == "S9") return fail(kPrematureEof);
        if (kind == "S0") continue;
        // A discarded misaligned line also returns an empty reason, so the abort test comes next.
        if (std::string reason = builder.dataLine(line); !reason.empty()) return fail(reason);
        if (builder.aborted()) {
            result.aborted = true;
            return result;
        }
        if (builder.done()) {
            result.records = builder.take();
            return result;
        }
    }
    // Also the result for empty text or a file of S0 lines only.
    return fail(kNoCoreData);
}

std::string ConversionErrorMessage(const SRecordConversion& failed) {
    // An aborted conversion has no reason of its own, so only the closing text is shown.
    if (failed.error.empty()) return kConversionAborted;
    return failed.error + "\r\n" + kConversionAborted;
}

}  // namespace lumetra
