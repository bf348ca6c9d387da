// SPDX-License-Identifier: GPL-3.0-or-later
// "Sound tables to send" (fraSendSoundData): the send list of the file manager's
// "Send Sound Data" mode, names in lstFiles2Send(0) and full paths in lstFiles2Send(1).
#pragma once

#include <QGroupBox>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace lumetra {

class SoundSendFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SoundSendFrame(QWidget* parent = nullptr);

    void clear();
    // Appends a table while fewer than four are listed; false when the list is full.
    bool add(const QString& name, const QString& path);
    QStringList paths() const;
    QPushButton* addButton() const { return add_; }

private:
    void remove(int row);

    QListWidget* names_;
    QListWidget* paths_;
    QPushButton* add_;
};

}  // namespace lumetra
