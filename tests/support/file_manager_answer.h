// Answers the next file manager window the program opens, as a user would.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "manager/ui/file_manager.h"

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

}  // namespace lumetra::test
