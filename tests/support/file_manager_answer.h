// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the next file manager window the program opens, as a user would.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "common/ui/file_manager.h"

namespace lumetra::test {

// Types `name` (and `renameTo`) into the next file manager window and presses its action
// button; the window is cancelled afterwards if it is still open.
inline void AnswerFileManager(const QString& name, const QString& renameTo = {}) {
    QTimer::singleShot(0, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* fm = qobject_cast<FileManager*>(w);
            if (!fm || !fm->isVisible()) continue;
            fm->findChild<QLineEdit*>("txtFM")->setText(name);
            fm->findChild<QLineEdit*>("txtRename")->setText(renameTo);
            fm->findChild<QPushButton*>("cmdFileOption")->click();
            if (fm->isVisible()) fm->findChild<QPushButton*>("cmdCancel")->click();
            return;
        }
        ADD_FAILURE() << "no file manager window was shown";
    });
}

// Runs `steps` in the next file manager window the program opens, as a user working in it
// would; the window is cancelled afterwards if it is still open.
inline void WorkInFileManager(std::function<void(FileManager&)> steps) {
    QTimer::singleShot(0, [steps = std::move(steps)] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* fm = qobject_cast<FileManager*>(w);
            if (!fm || !fm->isVisible()) continue;
            steps(*fm);
            if (fm->isVisible()) fm->findChild<QPushButton*>("cmdCancel")->click();
            return;
        }
        ADD_FAILURE() << "no file manager window was shown";
    });
}

// Types a name into txtFM, as clicking a file of the list does.
inline void ChooseFile(FileManager& fm, const QString& name) {
    fm.findChild<QLineEdit*>("txtFM")->setText(name);
}

// Double-clicks `name` in the file list: the list reports the item activated.
inline void DoubleClickFile(FileManager& fm, const QString& name) {
    auto* files = fm.findChild<QListWidget*>("filFM");
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    emit files->itemActivated(found.first());
}

// What the window's status line says now.
inline QString StatusLine(FileManager& fm) {
    auto* status = fm.findChild<QStatusBar*>("sbrStatus");
    return status ? status->currentMessage() : QStringLiteral("<no status line>");
}

inline void Press(FileManager& fm, const char* button) {
    auto* b = fm.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

}  // namespace lumetra::test
