// SPDX-License-Identifier: GPL-3.0-or-later
// "RndmPref.da2": the limits and choices of random segment generation, one record of 66
// bytes in the program folder, edited in the "Set Random Preferences" window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "session/core/segment_record.h"

namespace lumetra {

inline constexpr const char* kRandomPrefsFileName = "RndmPref.da2";
inline constexpr std::size_t kRandomPrefsSize = 66;
inline constexpr int kRandomPairCount = 5;
inline constexpr int kRandomOptionCount = 6;
// A disabled pair is stored negated; a 0 would stay 0, so it is stored as this instead.
inline constexpr float kDisabledZero = -10000.0f;
inline constexpr std::string_view kTimeRandomisedMark = "7654321";
inline constexpr std::string_view kTimeKeptMark = "1234567";

// The five number pairs in file order, which is also the order random numbers are drawn in.
enum class RandomPair { Ch1Freq, Ch1Brite, Ch2Freq, Ch2Brite, Pitch };

struct RandomLimits {
    float max = 0;
    float min = 0;

    bool enabled() const { return !(max < 0); }
    bool operator==(const RandomLimits&) const = default;
};

using PrefsText = std::array<char, kSegTimeSize>;

struct RandomPrefs {
    std::array<RandomLimits, kRandomPairCount> pairs{
        {{20.0f, 4.0f}, {15.0f, 0.0f}, {20.0f, 4.0f}, {15.0f, 0.0f}, {350.0f, 150.0f}}};
    float unused = 0;
    PrefsText timeMax{'1', ':', '0', '0', '.', '0', ' '};
    PrefsText timeMin{'0', ':', '1', '0', '.', '0', ' '};
    // Blank until the window first writes it; anything but kTimeKeptMark randomises the time.
    PrefsText timeEnable{' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::uint8_t options = 255;  // bit i: check box chkRndmOpts(i)

    const RandomLimits& pair(RandomPair p) const { return pairs[static_cast<std::size_t>(p)]; }
    bool timeEnabled() const;
    bool operator==(const RandomPrefs&) const = default;
};

// Cut or space-padded to the seven stored characters.
PrefsText ToPrefsText(std::string_view text);
std::string FromPrefsText(const PrefsText& text);

// A pair as the window stores it: negated when disabled, a disabled 0 as kDisabledZero.
RandomLimits StoredLimits(float max, float min, bool enabled);
// A stored value as the window shows it.
float ShownValue(float stored);

std::string EncodeRandomPrefs(const RandomPrefs& prefs);
// Nothing unless the bytes are exactly one record. A number that is not finite takes its
// default, so the generator never computes with NaN or infinity.
std::optional<RandomPrefs> DecodeRandomPrefs(std::string_view bytes);

// The file's record; the defaults when it is missing, unreadable or not 66 bytes long.
RandomPrefs ReadRandomPrefs(const std::filesystem::path& path);

// Start-up: as ReadRandomPrefs, and a file that is not 66 bytes long is replaced by the
// defaults, so that it is exactly one record again. Throws FileError when that write fails.
RandomPrefs LoadRandomPrefs(const std::filesystem::path& path);

// Replaces the file atomically with the record. Throws FileError.
void SaveRandomPrefs(const std::filesystem::path& path, const RandomPrefs& prefs);

}  // namespace lumetra
