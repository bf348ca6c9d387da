// SPDX-License-Identifier: GPL-3.0-or-later
// The choices beside the file window of File > Export Timeline: the picture's format, and
// whether it shows what the panel shows, at the panel's size, or the whole session at a
// size of the user's choosing.
#pragma once

#include <QFrame>
#include <QSize>
#include <optional>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace lumetra {

class TimelineExportFrame : public QFrame {
    Q_OBJECT
public:
    // `shownSize`: the panel's size in pixels; nothing while the panel is hidden, when only the
    // whole session can be chosen.
    TimelineExportFrame(std::optional<QSize> shownSize, QWidget* parent = nullptr);

    QString extension() const;  // ".png", ".svg", ".pdf"
    QString pattern() const { return "*" + extension(); }
    bool wholeSession() const;
    QSize pictureSize() const;

signals:
    void patternChanged(const QString& pattern);

private:
    QComboBox* format_;
    QRadioButton* shown_;
    QRadioButton* whole_;
    QSpinBox* width_;
    QSpinBox* height_;
    std::optional<QSize> shownSize_;
};

}  // namespace lumetra
