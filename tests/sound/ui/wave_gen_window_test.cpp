// SPDX-License-Identifier: GPL-3.0-or-later
// frmWaveGen: its controls recompute the table, the files it opens and writes, and the
// send list of "Send Sound Data" up to the device on a pseudo-terminal.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>
#include <sstream>

#include "common/core/file_error.h"
#include "common/qt/home_folder.h"
#include "devicelink/qt/device_link.h"
#include "sound/core/sound_file.h"
#include "sound/core/sound_table_text.h"
#include "sound/ui/wave_gen_window.h"
#include "support/file_manager_answer.h"
#include "support/simulated_device_window.h"
#include "support/tab_order_names.h"
#include "tool_commands.h"

namespace lumetra::test {
namespace {

// Each test builds generator windows on the simulated device window's link, its scripted message
// boxes and its temporary folder.
class WaveGenWindowTest : public SimulatedDeviceWindowTest {
protected:
    std::unique_ptr<WaveGenWindow> generator(bool hiddenToolsShown = false) {
        // hiddenToolsShown decides whether Command1(5) saves include files instead of cancelling
        // and whether a Close button exists.
        return std::make_unique<WaveGenWindow>(boxes, home, window->link(), dir.path(),
                                               hiddenToolsShown);
    }
    template <typename T>
    static T* in(QWidget& w, const QString& name) {
        // Finds a child by object name; an absent one fails the test with its name and comes back
        // null.
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QString box(QWidget& w, int i) {
        // The tests read Text2(0) and (1) as the peaks, (2) as the root cycles, (3) as the
        // amplification and (4) as the offset, matching SynthesizeTable for the same rows.
        return in<QLineEdit>(w, QStringLiteral("Text2(%1)").arg(i))->text();
    }
    static void setAmplitude(QWidget& w, int row, int value) {
        in<QSlider>(w, QStringLiteral("sldAmp(%1)").arg(row))->setValue(value);
    }
    static void chooseWaveform(QWidget& w, int row, int waveform) {
        // The row's picture opens the waveform frame and picking a picture closes it; waveform 2
        // gives the square table, and 3 is stored as 3, which opens as the sawtooth.
        in<QPushButton>(w, QStringLiteral("Image1(%1)").arg(row))->click();
        EXPECT_FALSE(in<QGroupBox>(w, "fraSelectWave")->isHidden());
        in<QPushButton>(w, QStringLiteral("Image2(%1)").arg(waveform))->click();
        EXPECT_TRUE(in<QGroupBox>(w, "fraSelectWave")->isHidden());
    }
    void writeTable(const QString& name, std::uint8_t fill) {
        // Writes a .snd file whose samples all equal fill, with the rest of the record left at its
        // defaults.
        SoundRecord record;
        record.samples.fill(fill);
        WriteSoundFile(file(name), record);
    }

    // The waveform pictures are expected in this home folder, and include files are written into
    // it.
    HomeFolder home{dir.filePath("home")};
};

SoundSamples HalfAndHalf() {
    SoundSamples samples;
    for (int i = 0; i < kSoundTableSize; ++i) samples[i] = i < 128 ? 0 : 255;
    return samples;
}

TEST_F(WaveGenWindowTest, TabGoesAcrossBothRowsOfAHarmonicThenToItsWaveform) {
    auto gen = generator();
    gen->show();
    // Each harmonic row is tabbed through amplitude slider, its box, phase slider, its box and its
    // waveform picture before the next row starts.
    const std::string order = TabOrderIn(gen.get());
    const std::string firstTwo = "sldAmp(0) txtAmp(0) sldPhase(0) txtPhase(0) Image1(0) "
                                 "sldAmp(1) txtAmp(1) sldPhase(1) txtPhase(1) Image1(1) ";
    EXPECT_EQ(order.substr(0, firstTwo.size()), firstTwo) << order;
}

TEST_F(WaveGenWindowTest, ControlsChangeTheTable) {
    auto gen = generator();
    for (const char* picture : {"sine.bmp", "triangle.bmp", "square.bmp", "sawtooth.bmp"})
        EXPECT_TRUE(QFile::exists(home.file(picture))) << picture;
    // A new window shows amplification 1, root cycles 4 and offset 0.
    EXPECT_EQ(box(*gen, 3), "1");
    EXPECT_EQ(box(*gen, 2), "4");
    EXPECT_EQ(box(*gen, 4), "0");

    chooseWaveform(*gen, 0, 2);
    // Square on row 0 with the others silent is the lone-square case of SynthesizeTable:
    // half-and-half samples, root 1, amplification 3.975, peaks 255 and 0.
    for (int row = 1; row < kHarmonicRows; ++row) setAmplitude(*gen, row, 0);
    EXPECT_EQ(gen->samples(), HalfAndHalf());
    EXPECT_EQ(box(*gen, 2), "1");
    EXPECT_EQ(box(*gen, 3), "3.975");
    EXPECT_EQ(box(*gen, 0), "255");
    EXPECT_EQ(box(*gen, 1), "0");
    // Moving a slider also rewrites its box.
    EXPECT_EQ(in<QLineEdit>(*gen, "txtAmp(1)")->text(), "0");

    in<QCheckBox>(*gen, "chkInvertTabl")->click();
    // Inverting flips the table, so the first sample becomes 255.
    EXPECT_EQ(gen->samples()[0], 255);
    EXPECT_EQ(gen->samples()[255], 0);

    // Row 2 sounding with row 1 silent gives 2 root cycles; sounding row 1 as well brings back 4.
    setAmplitude(*gen, 2, 40);
    EXPECT_EQ(box(*gen, 2), "2");
    setAmplitude(*gen, 1, 1);
    EXPECT_EQ(box(*gen, 2), "4");

    auto* view = in<QPushButton>(*gen, "Command1(4)");
    EXPECT_EQ(view->text(), "View Table Values");
    // Command1(4) toggles between graph and text; the text is SoundTableText with its CR
    // characters dropped.
    view->click();
    EXPECT_EQ(view->text(), "View Graph");
    EXPECT_EQ(in<QPlainTextEdit>(*gen, "Text1")->toPlainText(),
              QString::fromLatin1(SoundTableText(gen->samples())).remove('\r'));
    // None of these changes raises a message box.
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(WaveGenWindowTest, SilencingEveryRowKeepsThePreviousTable) {
    auto gen = generator();
    chooseWaveform(*gen, 0, 2);
    // Rows 0 to 2 can be silenced with no message while row 3 still sounds.
    for (int row = 0; row < kHarmonicRows - 1; ++row) setAmplitude(*gen, row, 0);
    EXPECT_TRUE(boxes.asked.isEmpty());
    const SoundSamples before = gen->samples();
    // Silencing the last row leaves every amplitude 0: one message box, and the samples and root
    // cycles stay as they were.
    setAmplitude(*gen, kHarmonicRows - 1, 0);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked.last().text(), "All Amplitude values are set to zero");
    EXPECT_EQ(gen->samples(), before);
    EXPECT_EQ(box(*gen, 2), "1");
}

TEST_F(WaveGenWindowTest, TypedAmplitudesAndPhasesApplyAsTheSlidersDo) {
    const struct {
        const char* box;
        const char* slider;
        QString typed;
        int value;
        QString shown;
    } cases[] = {
        {"txtAmp(1)", "sldAmp(1)", "0.25", 25, "0.25"},
        {"txtAmp(1)", "sldAmp(1)", "0,5", 50, "0.5"},  // either separator
        {"txtAmp(2)", "sldAmp(2)", "3", 100, "1"},     // limited to the slider's range
        {"txtAmp(2)", "sldAmp(2)", "x", 100, "1"},     // no number: the value stays
        {"txtPhase(0)", "sldPhase(0)", "64", 64, "64"},
        {"txtPhase(3)", "sldPhase(3)", "999", 255, "255"},
    };
    // Each case uses fresh windows, so one typed value cannot carry into the next.
    for (const auto& c : cases) {
        const std::string what = std::string(c.box) + " " + c.typed.toStdString();
        auto gen = generator();
        gen->show();
        auto* box = in<QLineEdit>(*gen, c.box);
        box->setFocus();
        box->selectAll();
        // Amplitude boxes take a comma or a point and show the slider's value over 100; values
        // past the slider's range clamp to its end, and text that is no number puts back the
        // current value.
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), c.shown) << what;
        EXPECT_EQ(in<QSlider>(*gen, c.slider)->value(), c.value) << what;
        // The table is the one the slider moved to that value gives.
        auto twin = generator();
        // A twin whose slider is set directly must give the same samples, so typing goes through
        // the slider's path.
        in<QSlider>(*twin, c.slider)->setValue(c.value);
        EXPECT_EQ(gen->samples(), twin->samples()) << what;
    }
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(WaveGenWindowTest, TheWindowCanBeClosedWithTheHiddenToolsShown) {
    // Without hidden tools there is no Close button.
    EXPECT_EQ(generator()->findChild<QPushButton*>("cmdClose"), nullptr);  // Cancel closes it
    auto gen = generator(true);
    gen->show();
    auto* close = in<QPushButton>(*gen, "cmdClose");
    EXPECT_EQ(close->text(), "Close");
    EXPECT_TRUE(close->isVisible());
    // Close hides the window and rejects the dialog.
    close->click();
    EXPECT_FALSE(gen->isVisible());
    EXPECT_EQ(gen->result(), QDialog::Rejected);
}

TEST_F(WaveGenWindowTest, IncludeFilesOnlyWithTheHiddenToolsShown) {
    // Without hidden tools Command1(5) is Cancel.
    EXPECT_EQ(in<QPushButton>(*generator(), "Command1(5)")->text(), "Cancel");
    auto gen = generator(true);
    chooseWaveform(*gen, 0, 1);
    auto* command = in<QPushButton>(*gen, "Command1(5)");
    EXPECT_EQ(command->text(), "Save As Include File");
    command->click();
    auto* frame = in<QGroupBox>(*gen, "fraMakeIncFile");
    EXPECT_FALSE(frame->isHidden());
    auto* option = in<QRadioButton>(*gen, "Option1(2)");
    EXPECT_EQ(option->text(), "SoundTable 3");
    // Choosing table 3 writes SoundTable3.inc into the home folder and hides the frame; the file
    // is read back with a 64 KiB limit.
    option->click();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(ReadWholeFile(homeFile("SoundTable3.inc"), 1 << 16),
              SoundIncludeFileText(gen->samples()));
    command->click();
    // Reopening the frame shows no table chosen.
    EXPECT_FALSE(in<QRadioButton>(*gen, "Option1(2)")->isChecked());
}

TEST_F(WaveGenWindowTest, OpeningATableCorrectsItsRows) {
    SoundRecord record;
    record.amplitude = {200, 0, 0, 50};
    record.phase = {0, 0, 0, 99};
    record.waveform = {7, 0, 0, 3};
    // A record with an amplitude above 100, an unknown waveform 7, and row 3 at waveform 3 with
    // phase 99.
    WriteSoundFile(file("odd.snd"), record);
    auto gen = generator();
    // The name is answered without .snd, and odd.snd is the file opened.
    AnswerFileManager(dir.filePath("odd"));
    in<QPushButton>(*gen, "Command1(0)")->click();
    const WaveSettings s = gen->settings();
    // The amplitude is clamped to 100 and waveform 7 becomes the sine, while a valid waveform and
    // phase come through as stored.
    EXPECT_EQ(s.rows[0].amplitude, 100);
    EXPECT_EQ(s.rows[0].waveform, Waveform::Sine);
    EXPECT_EQ(s.rows[3].waveform, Waveform::Sawtooth);
    EXPECT_EQ(s.rows[3].phase, 99);
    EXPECT_EQ(in<QLabel>(*gen, "lblSoundFile")->text(), "odd.snd");
    EXPECT_EQ(box(*gen, 2), "1");  // recomputed from the loaded rows
}

TEST_F(WaveGenWindowTest, SaveAsAsksBeforeOverwriting) {
    writeTable("kept.snd", 9);
    auto gen = generator();
    chooseWaveform(*gen, 0, 3);
    // Answering No to the overwrite question leaves kept.snd with its samples of 9.
    boxes.answers = {MessageAnswer::No};
    AnswerFileManager(dir.filePath("kept.snd"));
    in<QPushButton>(*gen, "Command1(2)")->click();
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].text(), "File already exists !\r\nDo you wish to overwrite it?");
    EXPECT_EQ(ReadSoundFile(file("kept.snd")).samples[0], 9);

    // A new name saves without asking, and the label follows the saved file.
    AnswerFileManager(dir.filePath("new"));
    in<QPushButton>(*gen, "Command1(2)")->click();
    const SoundRecord saved = ReadSoundFile(file("new.snd"));
    EXPECT_EQ(saved.samples, gen->samples());
    EXPECT_EQ(saved.waveform[0], 3);
    EXPECT_EQ(in<QLabel>(*gen, "lblSoundFile")->text(), "new.snd");

    setAmplitude(*gen, 1, 0);
    in<QPushButton>(*gen, "Command1(1)")->click();  // the current file, without asking
    // The save carries the silenced row 1, and no second question was asked.
    EXPECT_EQ(ReadSoundFile(file("new.snd")).amplitude[1], 0);
    EXPECT_EQ(boxes.asked.size(), 1);
}

TEST_F(WaveGenWindowTest, TheSendListHoldsFourTablesAndAnEmptyListIsRefused) {
    // Five tables on disk, one more than the send list takes.
    for (const char* name : {"a.snd", "b.snd", "c.snd", "d.snd", "e.snd"}) writeTable(name, 1);
    auto gen = generator();
    int listed = -1;
    WorkInFileManager([&](FileManager& fm) {
        EXPECT_EQ(fm.windowTitle(), "Send Sound files to Lumetra");
        EXPECT_EQ(fm.action(), "Send Sound Data");
        fm.showFolder(dir.path());
        Press(fm, "cmdFileOption");
        for (const char* name : {"a.snd", "b.snd", "c.snd", "d.snd"}) {
            ChooseFile(fm, name);
            Press(fm, "cmdAdd2List");
        }
        // A double-click adds too, and a fifth table is not taken.
        auto* files = fm.findChild<QListWidget*>("filFM");
        // e.snd is found once in the folder list, so it can be activated as a double-click would.
        const QList<QListWidgetItem*> fifth = files->findItems("e.snd", Qt::MatchExactly);
        ASSERT_EQ(fifth.size(), 1);
        emit files->itemActivated(fifth[0]);
        auto* names = fm.findChild<QListWidget*>("lstFiles2Send(0)");
        // Only four names were listed; the fifth activation was ignored.
        listed = names->count();
        EXPECT_EQ(names->item(3)->text(), "d.snd");
        Press(fm, "cmdCutFromList");  // none selected: nothing goes
        EXPECT_EQ(names->count(), 4);
        names->setCurrentRow(0);
        // Removing the selected first name moves the rest up, leaving b.snd first.
        Press(fm, "cmdCutFromList");
        ASSERT_EQ(names->count(), 3);
        EXPECT_EQ(names->item(0)->text(), "b.snd");
        // With room again e.snd is taken, its name in list 0 and its native full path in list 1 on
        // the same row.
        emit files->itemActivated(fifth[0]);
        EXPECT_EQ(names->item(3)->text(), "e.snd");
        EXPECT_EQ(fm.findChild<QListWidget*>("lstFiles2Send(1)")->item(3)->text(),
                  QDir::toNativeSeparators(dir.filePath("e.snd")));
        Press(fm, "cmdClearAll");
        EXPECT_EQ(names->count(), 0);
    });
    // The file manager comes up during this click; with its list emptied, the send is refused with
    // one error box and the port stays closed.
    in<QPushButton>(*gen, "Command1(3)")->click();
    EXPECT_EQ(listed, 4);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "Error sending data to Lumetra");
    EXPECT_EQ(boxes.asked[0].text(), "No sound tables have been selected.");
    EXPECT_TRUE(portClosed());
}

TEST_F(WaveGenWindowTest, TwoTablesReachTheDeviceAsTheToolListsThem) {
    writeTable("a.snd", 1);
    writeTable("b.snd", 2);
    received();
    QString status;
    // Runs once the modal window opened by the menu action below is up, since trigger does not
    // return until that window closes.
    QTimer::singleShot(0, [&] {
        auto* gen = qobject_cast<WaveGenWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(gen, nullptr);
        WorkInFileManager([&](FileManager& fm) {
            fm.showFolder(dir.path());
            for (const char* name : {"a.snd", "b.snd"}) {
                ChooseFile(fm, name);
                Press(fm, "cmdAdd2List");
            }
            Press(fm, "cmdFileOption");
            // cmdFileOption sends the listed tables; the status line is read after the upload
            // finishes.
            waitForUpload();
            status = StatusLine(fm);
        });
        in<QPushButton>(*gen, "Command1(3)")->click();
        // Rejecting the window lets trigger return.
        gen->reject();
    });
    action("mnuSndTable")->trigger();
    EXPECT_TRUE(portClosed());

    std::ostringstream out, err;
    // The command-line tool's frame listing for the same files is the expected stream, one hex
    // line per message with the trailing space receivedHex keeps.
    ASSERT_EQ(RunTool({"frames", "sound", file("a.snd").string(), file("b.snd").string()}, out, err), 0)
        << err.str();
    std::vector<std::string> expected;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) expected.push_back(line + " ");
    const std::vector<std::string> sent = receivedHex();
    EXPECT_EQ(sent, expected);
    // Eleven messages, as SoundUploadMessages gives for two tables, and the status counts 2 tables
    // and 8 blocks.
    ASSERT_EQ(sent.size(), 11u);
    EXPECT_EQ(sent[1], "A3 8A 00 CE 00 01 FB ");
    EXPECT_EQ(sent[10], "A3 8A 05 00 08 01 3A ");
    EXPECT_EQ(status, "Sound tables sent: 2 tables, 8 blocks");
    EXPECT_TRUE(boxes.asked.isEmpty());
}

}  // namespace
}  // namespace lumetra::test
