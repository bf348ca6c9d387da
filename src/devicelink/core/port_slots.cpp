// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_slots.h"

#include <algorithm>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Tabs are blanks; any other control character marks a line that is not text.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

// The slot a key "COM<n>" names, or 0.
int SlotOfKey(std::string_view key) {
    // Only "COM" plus one or two characters fits by length. The range check then keeps 1 to 16, so
    // "COM0" and "COM17" give 0, while "COM01" gives slot 1.
    if (key.size() < 4 || key.size() > 5) return 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Clearing bit 0x20 turns a lower-case ASCII letter into its upper case, so "com", "Com"
        // and "COM" all match.
        if ((key[i] & ~0x20) != "COM"[i]) return 0;
    }
    int slot = 0;
    for (char c : key.substr(3)) {
        if (!IsDigit(c)) return 0;
        slot = slot * 10 + (c - '0');
    }
    return slot >= 1 && slot <= kPortSlotCount ? slot : 0;
}

void ReadLine(std::string_view line, PortMap& map) {
    // The CR of a CR LF line is dropped first; otherwise it would count as a control character and
    // reject the whole line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (HasControlCharacter(line)) return;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // The key ends at the first "=", so a device path may itself contain "=".
    int slot = SlotOfKey(Trim(line.substr(0, equals)));
    std::string_view device = Trim(line.substr(equals + 1));
    if (slot == 0 || device.empty() || device.size() > kPortDeviceMaxLength) return;
    // A later line for the same slot simply overwrites this entry.
    map[static_cast<std::size_t>(slot - 1)] = std::string(device);
}

// Compares two locations with runs of digits taken as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Leading zeros are skipped and a longer digit run is the larger number. Runs of equal
        // length compare as text, so for "ttyS2" against "ttyS10" the run "2" (length 1) sorts
        // before "10" (length 2).
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && a[endA] == '0') ++endA;
            while (endB < b.size() && b[endB] == '0') ++endB;
            std::size_t startA = endA, startB = endB;
            while (endA < a.size() && IsDigit(a[endA])) ++endA;
            while (endB < b.size() && IsDigit(b[endB])) ++endB;
            std::string_view numberA(a.data() + startA, endA - startA);
            std::string_view numberB(b.data() + startB, endB - startB);
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // One string ran out. The one with fewer characters left sorts first, and equal leftovers fall
    // back to plain comparison.
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;  // same value, different spelling ("ttyS01", "ttyS1"): a fixed order all the same
}

}  // namespace

PortMap ParsePortsMap(std::string_view text) {
    // A UTF-8 byte order mark is skipped, but only at the very start of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    PortMap map;
    while (!text.empty()) {
        // A last line with no newline is still read; empty lines reach ReadLine and are skipped
        // there.
        std::size_t end = text.find('\n');
        ReadLine(text.substr(0, end), map);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return map;
}

std::vector<std::string> SortPortLocations(std::vector<std::string> locations) {
    std::sort(locations.begin(), locations.end(), NaturalLess);
    return locations;
}

std::string PortSlotDevice(int slot, const PortMap& map, const std::vector<std::string>& sortedPorts) {
    if (slot < 1 || slot > kPortSlotCount) return {};
    auto index = static_cast<std::size_t>(slot - 1);
    // A mapped slot wins, even over an existing system port. With no mapping and, say, two system
    // ports, slot 3 gives an empty string.
    if (!map[index].empty()) return map[index];
    return index < sortedPorts.size() ? sortedPorts[index] : std::string();
}

}  // namespace lumetra
