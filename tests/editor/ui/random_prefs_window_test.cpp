// SPDX-License-Identifier: GPL-3.0-or-later
// The "Set Random Preferences" window driven as a user would.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

#include "common/core/file_error.h"
#include "common/qt/fs_path.h"
#include "common/qt/indexed_name.h"
#include "editor/ui/random_prefs_window.h"
#include "support/scripted_message_boxes.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

class RandomPrefsWindowTest : public ::testing::Test {
protected:
    // Each call replaces any earlier window: resetting the unique_ptr destroys it. The new window
    // reads the file at `path` and shows decimals with `sep`, so tests that expect "25,5" open
    // with ','.
    void open(char sep = '.') {
        window = std::make_unique<RandomPrefsWindow>(FromFsPath(path), boxes, sep);
        window->show();
    }
    // Finds the control by its indexed object name. A missing control is recorded as a failure
    // that names the control, and the lookup still returns null.
    template <typename T>
    T* find(const char* name, int index) {
        T* found = window->findChild<T*>(Indexed(name, index));
        EXPECT_NE(found, nullptr) << name << index;
        return found;
    }
    QLabel* label(int i) { return find<QLabel>("lblRndParam", i); }
    QSlider* slider(int i) { return find<QSlider>("sldrRnd", i); }
    QCheckBox* enable(int i) { return find<QCheckBox>("chkEnblRnd", i); }
    QCheckBox* option(int i) { return find<QCheckBox>("chkRndmOpts", i); }
    // Button 0 accepts and saves, and button 1 cancels, as the Okay and Cancel cases below show.
    void press(int button) { QTest::mouseClick(find<QPushButton>("cmdRndm", button), Qt::LeftButton); }
    // Clicking a label loads its pair into the two sliders: slider 0 takes the maximum and slider
    // 1 the minimum.
    void pick(int i) { QTest::mouseClick(label(i), Qt::LeftButton); }
    // Reads at most 1000 bytes, which is enough to compare a whole record.
    std::string fileBytes() { return ReadWholeFile(path, 1000); }
    void writeFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    testing::TempFolder home;
    // This is the default location. The failing-write case points it into a folder that is never
    // created, and it does so before calling open().
    std::filesystem::path path = home / kRandomPrefsFileName;
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<RandomPrefsWindow> window;
};

TEST_F(RandomPrefsWindowTest, OpeningShowsTheRecordAndOnlyEnabledPairsCanBePicked) {
    RandomPrefs stored;
    // Pair 1 is stored disabled with limits 15 and 0. This should uncheck box 1 and disable labels
    // 2 and 3, which still show the stored numbers.
    stored.pairs[1] = StoredLimits(15, 0, false);
    stored.timeEnable = ToPrefsText(kTimeKeptMark);
    // 0x05 sets bits 0 and 2, so only options 0 and 2 are expected to be checked.
    stored.options = 0x05;
    writeFile(EncodeRandomPrefs(stored));
    open();
    EXPECT_EQ(window->windowTitle(), "Set Random Preferences");
    EXPECT_EQ(window->objectName(), "frmEditRndmPrefs");
    const char* texts[] = {"20", "4", "15", "0", "20", "4", "15", "0", "350", "150", "1:00.0", "0:10.0"};
    for (int i = 0; i < kRandomLabelCount; ++i) {
        EXPECT_EQ(label(i)->text(), texts[i]) << i;
        // Labels 10 and 11 belong to the time pair and stay disabled. Box 5 is unchecked here as
        // well, so that pair is off too.
        EXPECT_EQ(label(i)->isEnabled(), i != 2 && i != 3 && i < 10) << i;
    }
    for (int k = 0; k < kRandomEnableCount; ++k) EXPECT_EQ(enable(k)->isChecked(), k != 1 && k != 5) << k;
    for (int i = 0; i < kRandomOptionCount; ++i) EXPECT_EQ(option(i)->isChecked(), i == 0 || i == 2) << i;

    // Picking a label of the disabled pair leaves the sliders disabled.
    pick(3);
    EXPECT_FALSE(slider(0)->isEnabled());
    enable(1)->setChecked(true);
    // Once the pair is enabled, picking label 3 again loads its stored 15 and 0 into the sliders.
    pick(3);
    EXPECT_TRUE(slider(0)->isEnabled());
    EXPECT_EQ(slider(0)->value(), 15);
    EXPECT_EQ(slider(1)->value(), 0);
    // Unchecking the pair that the sliders show disables them again.
    enable(1)->setChecked(false);
    EXPECT_FALSE(slider(1)->isEnabled());
}

TEST_F(RandomPrefsWindowTest, TheSlidersNeverCross) {
    const struct {
        int picked;      // either label of the pair
        int moved;       // slider 0 (maximum) or 1 (minimum)
        int value;
        int maxSlider, minSlider;
        const char* maxText;
        const char* minText;
    } cases[] = {
        {1, 0, 30, 30, 30, "3", "3"},                  // 20 Hz down past 4 Hz
        {0, 1, 455, 455, 455, "45,5", "45,5"},         // 4 Hz up past 20 Hz
        {4, 1, 150, 200, 150, "20", "15"},             // no crossing: only its own label
        {7, 1, 15, 15, 15, "15", "15"},
        {6, 0, 0, 0, 0, "0", "0"},
        {9, 1, 455, 455, 455, "450", "450"},           // pitches in tens
        {10, 0, 50, 50, 50, "0:05,0", "0:05,0"},
        {11, 1, 659, 659, 659, "1:05,5", "1:05,5"},
    };
    // Each case reopens the window, so it starts from the values read at open rather than from the
    // last case's moves.
    for (const auto& c : cases) {
        open(',');
        pick(c.picked);
        slider(c.moved)->setValue(c.value);
        EXPECT_EQ(slider(0)->value(), c.maxSlider) << c.picked;
        EXPECT_EQ(slider(1)->value(), c.minSlider) << c.picked;
        // Labels 2k and 2k+1 belong to pair k. For example, picking label 9 gives pair 4, so
        // labels 8 and 9 are checked.
        const int pair = c.picked / 2;
        EXPECT_EQ(label(2 * pair)->text(), c.maxText) << c.picked;
        EXPECT_EQ(label(2 * pair + 1)->text(), c.minText) << c.picked;
    }

    // From the keyboard too: the minimum to its end takes the maximum along.
    open();
    // Label 8 selects the pitch pair, whose sliders run from 40 to 600 with ticks every 50.
    pick(8);
    EXPECT_EQ(slider(0)->minimum(), 40);
    EXPECT_EQ(slider(0)->maximum(), 600);
    EXPECT_EQ(slider(0)->tickInterval(), 50);
    slider(1)->setFocus();
    // End moves the minimum to 600. That exceeds the maximum, which is pushed to 600 as well.
    QTest::keyClick(slider(1), Qt::Key_End);
    EXPECT_EQ(slider(0)->value(), 600);
    EXPECT_EQ(label(8)->text(), "600");
    EXPECT_EQ(label(9)->text(), "600");
}

TEST_F(RandomPrefsWindowTest, OkayWritesTheRecordTheProgramReadsBack) {
    // A 65-byte file of 'x' is not a valid record. The window still opens, and the expected values
    // below match the fixed-length record the other cases show.
    writeFile(std::string(65, 'x'));
    open(',');
    pick(0);
    // Slider value 255 is in tenths, so the maximum of pair 0 becomes 25.5. With the ',' separator
    // it shows as "25,5" on reopening.
    slider(0)->setValue(255);
    pick(9);
    // Label 9 is the minimum of pair 4, so this stores a pitch minimum of 40.
    slider(1)->setValue(40);
    enable(3)->setChecked(false);
    enable(5)->setChecked(false);
    option(0)->setChecked(false);
    option(5)->setChecked(false);
    press(0);

    RandomPrefs expected;
    // Disabled pair 3 is stored with its maximum negated and its minimum as kDisabledZero, while
    // the other pairs keep their values.
    expected.pairs = {{{25.5f, 4}, {15, 0}, {20, 4}, {-15, kDisabledZero}, {350, 40}}};
    expected.timeEnable = ToPrefsText(kTimeKeptMark);
    // 0x1E has bits 1 to 4 set and bits 0 and 5 clear, which matches the two option boxes
    // unchecked above.
    expected.options = 0x1E;
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The 65-byte file is replaced by one of exactly kRandomPrefsSize bytes.
    EXPECT_EQ(fileBytes().size(), kRandomPrefsSize);
    EXPECT_EQ(ReadRandomPrefs(path), expected);
    EXPECT_EQ(window->prefs(), expected);
    EXPECT_TRUE(boxes.asked.isEmpty());

    // Opened again, the window shows what was saved.
    open(',');
    EXPECT_EQ(label(0)->text(), "25,5");
    EXPECT_FALSE(enable(3)->isChecked());
    EXPECT_EQ(label(7)->text(), "0");
}

TEST_F(RandomPrefsWindowTest, CancelWritesNothing) {
    // The loop runs once with no file and once with a 5-byte file. In both cases Cancel must leave
    // the disk as it found it and prefs() at its default.
    for (bool existing : {false, true}) {
        if (existing) writeFile("short");
        open();
        pick(0);
        slider(0)->setValue(100);
        enable(0)->setChecked(false);
        press(1);
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_EQ(window->prefs(), RandomPrefs{});
        if (existing)
            EXPECT_EQ(fileBytes(), "short");
        else
            EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(RandomPrefsWindowTest, AFailedWriteIsReportedAndTheWindowStays) {
    // The "gone" folder is never created, so the save on Okay cannot succeed.
    path = home / "gone" / kRandomPrefsFileName;
    open();
    press(0);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "Set Random Preferences");
    EXPECT_EQ(boxes.asked[0].lines.value(0), "The random preferences could not be saved.");
    EXPECT_EQ(boxes.asked[0].icon, MessageIcon::Exclamation);
    // After a failed save the window is neither accepted nor closed.
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace lumetra
