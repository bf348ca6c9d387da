// SPDX-License-Identifier: GPL-3.0-or-later
// Building and framing the image of the largest album the device holds (raw size 19967,
// one byte under the region), against a bare copy of the same 19968 bytes. The whole
// image and its 312 data blocks should take well under 5 ms.
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

#include "album/core/album_upload.h"
#include "album/core/session_image.h"

namespace {

using namespace lumetra;

// 1000 and 663 segments: 3 + 2 * 2 + 12 * 1663 + 2 * 2 = 19967 bytes.
std::vector<SessionCodes> LargestAlbum() {
    const DeviceCode segment{200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20};
    return {SessionCodes(1000, segment), SessionCodes(663, segment)};
}

void BM_BuildAndFrameLargestAlbum(benchmark::State& state) {
    const std::vector<SessionCodes> album = LargestAlbum();
    for (auto _ : state) {
        std::vector<MessageBytes> messages = AlbumUploadMessages(BuildSessionImage(album, UploadTarget::Primary));
        benchmark::DoNotOptimize(messages.data());
    }
}
BENCHMARK(BM_BuildAndFrameLargestAlbum)->Unit(benchmark::kMicrosecond);

void BM_CopyOfTheImage(benchmark::State& state) {
    const std::vector<std::uint8_t> image(kSessionRegionSize, 0xA5);
    std::vector<std::uint8_t> copy(kSessionRegionSize);
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyOfTheImage)->Unit(benchmark::kMicrosecond);

}  // namespace
