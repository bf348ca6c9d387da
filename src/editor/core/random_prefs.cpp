// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_prefs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <system_error>

#include "common/core/file_error.h"

namespace lumetra {
namespace {

// Appends the float's bits low byte first, matching PrefsReader::single on any host.
void PutSingle(std::string& out, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, const PrefsText& text) { out.append(text.begin(), text.end()); }

// Reads the record's fields in order from the start, little-endian whatever the host.
class PrefsReader {
public:
    explicit PrefsReader(std::string_view bytes) : bytes_(bytes) {}

    // A NaN or infinite number keeps `fallback`.
    float single(float fallback) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t{byte()} << (8 * i);
        const float value = std::bit_cast<float>(bits);
        return std::isfinite(value) ? value : fallback;
    }
    PrefsText text() {
        PrefsText t;
        for (char& c : t) c = static_cast<char>(byte());
        return t;
    }
    // There is no bounds check here: DecodeRandomPrefs admits only exactly 66 bytes, the length of
    // the fields it reads.
    std::uint8_t byte() { return static_cast<std::uint8_t>(bytes_[pos_++]); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// A missing or unreadable file sets the error code here instead of throwing, and counts as the
// wrong length.
bool HasRecordLength(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size == kRandomPrefsSize;
}

}  // namespace

// A blank or any other mark counts as enabled. Only the exact seven characters of kTimeKeptMark
// switch time randomising off.
bool RandomPrefs::timeEnabled() const { return FromPrefsText(timeEnable) != kTimeKeptMark; }

PrefsText ToPrefsText(std::string_view text) {
    PrefsText out;
    out.fill(' ');
    // Longer text is cut to seven characters and shorter text is padded with spaces, so "0:10"
    // gains three blanks.
    std::copy_n(text.begin(), std::min(text.size(), out.size()), out.begin());
    return out;
}

std::string FromPrefsText(const PrefsText& text) { return std::string(text.begin(), text.end()); }

RandomLimits StoredLimits(float max, float min, bool enabled) {
    if (enabled) return {max, min};
    // A disabled pair with max 20 and min 0 is stored as -20 and kDisabledZero. Its max stays
    // negative, so enabled() reads it as disabled.
    auto negated = [](float v) { return v == 0 ? kDisabledZero : -std::fabs(v); };
    return {negated(max), negated(min)};
}

// Undoes StoredLimits: -20 and kDisabledZero show as 20 and 0.
float ShownValue(float stored) { return stored == kDisabledZero ? 0.0f : std::fabs(stored); }

std::string EncodeRandomPrefs(const RandomPrefs& prefs) {
    std::string out;
    out.reserve(kRandomPrefsSize);
    // The record is ten floats for the five pairs, the unused float, three seven-character texts
    // and the options byte: 40 + 4 + 21 + 1 = 66 bytes.
    for (const RandomLimits& pair : prefs.pairs) {
        PutSingle(out, pair.max);
        PutSingle(out, pair.min);
    }
    PutSingle(out, prefs.unused);
    PutText(out, prefs.timeMax);
    PutText(out, prefs.timeMin);
    PutText(out, prefs.timeEnable);
    out.push_back(static_cast<char>(prefs.options));
    return out;
}

std::optional<RandomPrefs> DecodeRandomPrefs(std::string_view bytes) {
    if (bytes.size() != kRandomPrefsSize) return std::nullopt;
    PrefsReader in(bytes);
    RandomPrefs prefs;
    for (RandomLimits& pair : prefs.pairs) {
        // A non-finite number falls back to the default already in the fresh record.
        pair.max = in.single(pair.max);
        pair.min = in.single(pair.min);
    }
    prefs.unused = in.single(0);
    prefs.timeMax = in.text();
    prefs.timeMin = in.text();
    prefs.timeEnable = in.text();
    prefs.options = in.byte();
    return prefs;
}

RandomPrefs ReadRandomPrefs(const std::filesystem::path& path) {
    // Checked before reading, so a file of another length never reaches the decoder.
    if (!HasRecordLength(path)) return {};
    try {
        return DecodeRandomPrefs(ReadWholeFile(path, kRandomPrefsSize)).value_or(RandomPrefs{});
    } catch (const FileError&) {
        // Unreadable preferences are not worth a message: generation runs with the defaults.
        return {};
    }
}

RandomPrefs LoadRandomPrefs(const std::filesystem::path& path) {
    // Only a missing or wrong-length file is rewritten. A correct-length file that fails to read
    // still yields the defaults without any write. A failed write throws out of here.
    if (HasRecordLength(path)) return ReadRandomPrefs(path);
    const RandomPrefs defaults;
    SaveRandomPrefs(path, defaults);
    return defaults;
}

void SaveRandomPrefs(const std::filesystem::path& path, const RandomPrefs& prefs) {
    WriteFileAtomic(path, EncodeRandomPrefs(prefs));
}

}  // namespace lumetra
