// SPDX-License-Identifier: GPL-3.0-or-later
// fraSegRepeatTime ("Delay for repeating segments"): whether a finished run starts again,
// and after how long.
#pragma once

#include "common/ui/overlay_panel.h"
#include "run/core/run_state.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace lumetra {

class RepeatDelayFrame : public OverlayPanel {
    Q_OBJECT
public:
    explicit RepeatDelayFrame(QWidget* parent = nullptr);

    // Shows the frame with `settings`.
    void ask(const RepeatSettings& settings);
    RepeatSettings settings() const;

signals:
    // "Don't repeat" or the delay changed.
    void settingsChanged(const RepeatSettings& settings);

private:
    QCheckBox* noRepeatBox_;
    QSlider* delaySlider_;
    QLabel* delayValue_;  // the slider's value beside it
};

}  // namespace lumetra
