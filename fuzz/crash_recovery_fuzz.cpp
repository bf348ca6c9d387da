// SPDX-License-Identifier: GPL-3.0-or-later
// Any marker, backup and session bytes as the files a run left: the start-up check never
// offers a state it could not restore, and a marker reads back as the path it was made for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "session/core/crash_recovery.h"
#include "session/core/record_file.h"
#include "session/core/segment_record.h"

namespace {

// The input in three parts, split at the first two bytes 0xff; a part may be absent (0xfe).
std::optional<std::string> Part(std::string_view& rest) {
    const std::size_t end = rest.find('\xff');
    std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (part == "\xfe") return std::nullopt;
    return std::string(part);
}

bool WholeSession(const std::optional<std::string>& bytes) {
    return bytes && !bytes->empty() && bytes->size() % lumetra::kRecordSize == 0 &&
           bytes->size() <= lumetra::kLargestSessionFileSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lumetra::RecoveryOffer;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    lumetra::LeftByRun left;
    left.marker = Part(rest);
    left.backup = Part(rest);
    left.session = Part(rest);
    const RecoveryOffer offer = lumetra::DecideRecovery(left);
    const auto path = left.marker ? lumetra::ParseRunMarker(*left.marker) : std::nullopt;
    if (offer != RecoveryOffer::Nothing && !path) std::abort();
    // The two versions offered differ, and the one to go back to is a whole session.
    if ((offer == RecoveryOffer::ChangedSession || offer == RecoveryOffer::LostSession) &&
        (!WholeSession(left.backup) || left.session == left.backup))
        std::abort();
    if (offer == RecoveryOffer::LostSession && WholeSession(left.session)) std::abort();
    if (offer == RecoveryOffer::ChangedSession && !WholeSession(left.session)) std::abort();
    if (offer == RecoveryOffer::ChangedSession && !WholeSession(left.session)) std::abort();
    if (offer == RecoveryOffer::UnnamedSession &&
        (!WholeSession(left.session) || left.session == left.backup))
        std::abort();
    if (path) {
        const auto again = lumetra::ParseRunMarker(lumetra::RunMarkerText(*path));
        if (!again || *again != *path) std::abort();
    }
    return 0;
}
