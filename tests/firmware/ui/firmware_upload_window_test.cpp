// SPDX-License-Identifier: GPL-3.0-or-later
// mnuUpLoadData from the main window: a device image chosen in the file manager, fraSendData's
// choices, and the upload over a pseudo-terminal to the simulated device.
#include <QCheckBox>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

#include "devicelink/qt/device_link.h"
#include "firmware/core/srecord_convert.h"
#include "support/file_manager_answer.h"
#include "support/simulated_device_window.h"
#include "support/srecord_lines.h"
#include "tool_commands.h"

namespace lumetra::test {
namespace {

// Each test starts from code.lqs, which is written into the test folder from S-records. Uploads
// through the window and the tool's frame listing both read this same image.
class FirmwareUploadWindowTest : public SimulatedDeviceWindowTest {
protected:
    // Builds up to four 32-byte S1 lines per section, because 0x80 bytes are covered in steps of
    // 32, and no line starts at or past 0xF620. Each line is filled with its address shifted right
    // by four and cut to a byte: for address 0x8020 that gives 0x802, stored as 0x02.
    FirmwareUploadWindowTest() {
        std::string text = testing::kS0Line;
        for (std::uint32_t start : kSectionStarts)
            for (std::uint32_t a = start; a < start + 0x80 && a < 0xF620; a += 32)
                text += testing::SRecordLine('1', static_cast<std::uint16_t>(a),
                                             testing::Bytes(32, static_cast<std::uint8_t>(a >> 4)));
        // Any misaligned line aborts the conversion, so the EXPECT below fails instead of a line
        // being discarded.
        const SRecordConversion image =
            ConvertSRecords(text, ".sx", [](const MisalignedLine&) { return AlignmentAnswer::Abort; });
        EXPECT_TRUE(image.ok()) << image.error;
        // The encoded image is the file the file manager later offers and the one toolFrames hands
        // to the tool.
        writeFile("code.lqs", EncodeImage(image.records));
    }
    void writeFile(const QString& name, const std::string& bytes) {
        QFile file(dir.filePath(name));
        // An ASSERT failure here returns only from this helper, and the calling test then goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(bytes));
    }
    // What lumetra-tool frames firmware lists, in the simulated device's form.
    std::vector<std::string> toolFrames(const std::vector<std::string>& flags) {
        std::vector<std::string> args{"frames", "firmware"};
        args.insert(args.end(), flags.begin(), flags.end());
        args.push_back(dir.filePath("code.lqs").toStdString());
        std::ostringstream out, err;
        // EXPECT rather than ASSERT, so a failing tool still yields whatever it printed.
        EXPECT_EQ(RunTool(args, out, err), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        // The space added to each line matches receivedHex's form, where every byte ends in a
        // space, as in "A3 8A 13 ".
        for (std::string line; std::getline(in, line);) lines.push_back(line + " ");
        return lines;
    }
    // Uploads `name` with the boxes of fraSendData set as given.
    void upload(const QString& name, bool newCode, bool preferences) {
        // The work is registered before the menu action is triggered below, so it runs in the file
        // manager that mnuUpLoadData opens.
        WorkInFileManager([this, name, newCode, preferences](FileManager& fm) {
            EXPECT_EQ(fm.windowTitle(), "UpLoad Data to Lumetra Unit");
            EXPECT_EQ(fm.action(), "UpLoad Code");
            auto* frame = fm.findChild<QWidget*>("fraSendData");
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->isVisible());
            auto* code = fm.findChild<QCheckBox*>("chkData2Send(1)");
            auto* prefs = fm.findChild<QCheckBox*>("chkData2Send(2)");
            // Both boxes must start checked before the test sets them to the case's choice.
            EXPECT_TRUE(code->isChecked() && prefs->isChecked());
            code->setChecked(newCode);
            prefs->setChecked(preferences);
            fm.showFolder(dir.path());
            ChooseFile(fm, name);
            Press(fm, "cmdFileOption");
            // The status is read inside the file manager's work, after the upload has finished.
            waitForUpload();
            status = StatusLine(fm);
        });
        action("mnuUpLoadData")->trigger();
    }
    QString status;  // the window's status line after the upload
};

TEST_F(FirmwareUploadWindowTest, SendsWhatTheToolListsForEachChoice) {
    struct Case {
        bool newCode;
        bool preferences;
        std::vector<std::string> flags;
    };
    // Each box choice is paired with the tool flags that list the same frames: preferences only
    // with --prefs, code only with --code, and both with no flag.
    for (const Case& c : std::vector<Case>{{false, true, {"--prefs"}},
                                           {true, false, {"--code"}},
                                           {true, true, {}}}) {
        SCOPED_TRACE(c.flags.empty() ? "both" : c.flags[0]);
        received();
        upload("code.lqs", c.newCode, c.preferences);
        EXPECT_TRUE(portClosed());
        const std::vector<std::string> frames = toolFrames(c.flags);
        EXPECT_EQ(receivedHex(), frames);
        // The status line's block count is the number of frames with this prefix in the tool's
        // listing.
        const auto blocks = std::count_if(frames.begin(), frames.end(),
                                          [](const std::string& f) { return f.starts_with("A3 8A 01 "); });
        // Both boxes give "Code and default user preferences", code alone gives "Code", and
        // otherwise the text is "Default user preferences".
        const QString what = c.newCode && c.preferences ? "Code and default user preferences"
                             : c.newCode                ? "Code"
                                                        : "Default user preferences";
        EXPECT_EQ(status, QStringLiteral("%1 sent from code.lqs: %2 blocks").arg(what).arg(blocks));
    }
    // With both boxes cleared, nothing goes over the port and no message box is raised.
    upload("code.lqs", false, false);
    EXPECT_TRUE(status.startsWith("Nothing was sent")) << status.toStdString();
    EXPECT_TRUE(receivedHex().empty());
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(FirmwareUploadWindowTest, OnlyPreferencesSendsOpenEraseF580BlocksAndFinish) {
    received();
    upload("code.lqs", false, true);
    const std::vector<std::string> sent = receivedHex();
    ASSERT_EQ(sent.size(), 6u) << ::testing::PrintToString(sent);  // Open, Erase, Set address, two blocks, Finish
    EXPECT_EQ(sent[0], "A3 8A 13 ");
    // Only the first three bytes of the erase frame are compared.
    EXPECT_EQ(sent[1].substr(0, 9), "A3 8A 0B ");
    // The address frame carries F5 80, the address in the test's name.
    EXPECT_EQ(sent[2], "A3 8A 00 F5 80 02 A2 ");
    EXPECT_EQ(sent[5], "A3 8A 05 00 02 01 34 ");
}

TEST_F(FirmwareUploadWindowTest, ABrokenImageIsRefusedAndNothingIsSent) {
    // One hundred 0x03 bytes, which the upload must refuse as an image.
    writeFile("broken.lqs", std::string(100, '\x03'));
    received();
    upload("broken.lqs", true, true);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "UPLOAD TERMINATED!");
    EXPECT_EQ(boxes.asked[0].text(), "Improper file structure or file corrupt.");
    EXPECT_TRUE(receivedHex().empty());
}

}  // namespace
}  // namespace lumetra::test
