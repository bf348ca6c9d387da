// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/revision_notes_frame.h"

namespace lumetra {
namespace {

// Builds the expected lines from the same RevisionNoteLines source the frame shows, so the tests
// follow the notes' content instead of copying it.
QStringList ExpectedLines(RevisionNotes which) {
    QStringList lines;
    for (const std::string& line : RevisionNoteLines(which))
        lines.append(QString::fromStdString(line));
    return lines;
}

class RevisionNotesFrameTest : public ::testing::Test {
protected:
    // The window is shown so that isVisible reports the frame's real state; if the text box is not
    // found by its object name, the test stops.
    void SetUp() override {
        window.resize(800, 600);
        window.show();
        txtRevDocs = frame->findChild<QPlainTextEdit*>(QStringLiteral("txtRevDocs"));
        ASSERT_NE(txtRevDocs, nullptr);
    }

    // Every line ended with CR LF, so the text box holds one empty block after the last.
    QStringList shownLines() const {
        // Splitting on '\n' leaves an empty last piece after the final line ending; it is checked
        // to be empty and dropped, so the rest compares line for line.
        QStringList lines = txtRevDocs->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }

    QWidget window;
    // Parented to the window, which deletes it, and created before SetUp runs.
    RevisionNotesFrame* frame = new RevisionNotesFrame(&window);
    QPlainTextEdit* txtRevDocs = nullptr;
};

TEST_F(RevisionNotesFrameTest, StaysHiddenUntilNotesAreShown) {
    EXPECT_EQ(frame->objectName(), QStringLiteral("fraRevDocs"));
    EXPECT_TRUE(frame->isHidden());
    frame->showNotes(RevisionNotes::EditorProgram);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(txtRevDocs->isReadOnly());
    EXPECT_EQ(shownLines(), ExpectedLines(RevisionNotes::EditorProgram));
}

TEST_F(RevisionNotesFrameTest, OperatingCodeNotesReplaceEditorNotesCompletely) {
    frame->showNotes(RevisionNotes::EditorProgram);
    frame->showNotes(RevisionNotes::DeviceOperatingCode);
    const QStringList shown = shownLines();
    // A fixed count of 27 lines guards against the two note sets being merged or cut short.
    EXPECT_EQ(shown.size(), 27);
    EXPECT_EQ(shown, ExpectedLines(RevisionNotes::DeviceOperatingCode));
    // Text from the editor notes must be gone, so the second call replaces the text instead of
    // appending to it.
    EXPECT_FALSE(txtRevDocs->toPlainText().contains(QStringLiteral("Rev 2.4.5")));
}

TEST_F(RevisionNotesFrameTest, CloseButtonHidesTheFrame) {
    frame->showNotes(RevisionNotes::EditorProgram);
    auto* closeButton = frame->findChild<QPushButton*>(QStringLiteral("cmdCloseRevDocs"));
    ASSERT_NE(closeButton, nullptr);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    EXPECT_TRUE(frame->isHidden());
}

TEST_F(RevisionNotesFrameTest, EscapeInTheTextBoxHidesTheFrame) {
    frame->showNotes(RevisionNotes::DeviceOperatingCode);
    // Escape typed in the text box itself, not in the frame, must hide the frame.
    QTest::keyClick(txtRevDocs, Qt::Key_Escape);
    EXPECT_TRUE(frame->isHidden());
}

}  // namespace
}  // namespace lumetra
