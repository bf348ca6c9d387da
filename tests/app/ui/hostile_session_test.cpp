// SPDX-License-Identifier: GPL-3.0-or-later
// A session file full of values no editor writes: NaN and infinite frequencies, brightness
// bytes of 255, pitches of -32768, time texts of bytes above 127. Opening it shows cleaned
// values in the table and the buffer, nothing crashes, and the re-coded device bytes say
// what the fields say.
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "common/core/file_error.h"
#include "common/core/number_text.h"
#include "editor/core/field_kinds.h"
#include "editor/core/stored_value_repair.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<SegmentRecord> HostileSession() {
    std::vector<SegmentRecord> records(5, DefaultSegment('.'));
    const float oddFrequencies[] = {kNaN, kInf, -kInf, 3.4e38f, -1.0f};
    for (int i = 0; i < 5; ++i) {
        SegmentRecord& r = records[i];
        r.SegNum = static_cast<std::int16_t>(i + 1);
        r.Ch1FreqStart = r.Ch2FreqFinish = oddFrequencies[i];
        r.Ch1FreqFinish = r.Ch2FreqStart = oddFrequencies[4 - i];
        r.Ch1BriteStart = r.Ch2BriteFinish = 255;
        r.PitchStart = -32768;
        r.PitchFinish = 32767;
        for (char& c : r.SegTime) c = static_cast<char>(0xC8 + i);
    }
    return records;
}

using HostileSessionTest = EditorWindowTest;

TEST_F(HostileSessionTest, OddValuesAreShownCleanedAndReCodedWithinTheirRanges) {
    const std::filesystem::path path = ToFsPath(dir.filePath("Hostile.LM2"));
    WriteFileAtomic(path, EncodeSession(HostileSession()));
    ASSERT_TRUE(window->openSession(QString::fromStdString(path.string())));
    window->resize(window->width(), 800);

    for (int row = 0; row < 5; ++row) {
        clickRow(row);
        SCOPED_TRACE(row);
        for (int field = 1; field < kBufferFieldCount; ++field) {
            const QString text = find<QLineEdit>(QStringLiteral("txtSegPram(%1)").arg(field))->text();
            SCOPED_TRACE(field);
            if (field == kTimeField) {
                for (QChar c : text) EXPECT_LT(c.unicode(), 128) << text.toStdString();
                continue;
            }
            const std::optional<double> value = ParseNumber(text.toStdString(), window->decimalSep());
            ASSERT_TRUE(value) << text.toStdString();
            const double most = FieldTypeOf(field) == FieldType::Frequency    ? kMaxDeviceFrequency
                                : FieldTypeOf(field) == FieldType::Brightness ? kMaxDeviceBrightness
                                                                              : kMaxDevicePitch;
            EXPECT_GE(*value, 0) << text.toStdString();
            EXPECT_LE(*value, most + 1e-4) << text.toStdString();
        }
        for (int column = 1; column < 16; ++column) {
            const QString cell = find<QLabel>(QStringLiteral("lblGrid(%1)").arg(row * 16 + column))->text();
            EXPECT_FALSE(cell.contains("nan", Qt::CaseInsensitive) || cell.contains("inf", Qt::CaseInsensitive))
                << cell.toStdString();
        }
    }
    clickRow(0);  // the last edited segment goes back to the file

    // What the file holds now re-codes to itself: every device byte follows from values
    // the fields accept.
    std::vector<SegmentRecord> stored = ReadSession(path);
    std::vector<SegmentRecord> recoded = stored;
    RecodeSession(recoded);
    EXPECT_EQ(EncodeSession(recoded), EncodeSession(stored));
    for (const SegmentRecord& r : stored) {
        for (float f : {r.Ch1FreqStart, r.Ch1FreqFinish, r.Ch2FreqStart, r.Ch2FreqFinish})
            EXPECT_TRUE(std::isfinite(f) && f >= 0 && f <= kMaxDeviceFrequency) << f;
        EXPECT_LE(r.Ch1BriteStart, kMaxDeviceBrightness);
        EXPECT_LE(r.Ch2BriteFinish, kMaxDeviceBrightness);
        EXPECT_GE(r.PitchStart, 0);
        EXPECT_LE(r.PitchFinish, kMaxDevicePitch);
    }
}

}  // namespace
}  // namespace lumetra::test
