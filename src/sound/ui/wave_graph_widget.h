// SPDX-License-Identifier: GPL-3.0-or-later
// Picture1 of the wave table generator: the 256 samples across, values up the height,
// white lines on black. A click asks for the table to be computed again.
#pragma once

#include <QWidget>

#include "sound/core/wave_synthesis.h"

namespace lumetra {

class WaveGraphWidget : public QWidget {
    Q_OBJECT
public:
    explicit WaveGraphWidget(QWidget* parent = nullptr);

    void setSamples(const SoundSamples& samples);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SoundSamples samples_{};
    bool drawn_ = false;
};

}  // namespace lumetra
