// SPDX-License-Identifier: GPL-3.0-or-later
// fraChngTIrate ("Data Transfer Rate"): the slider that paces the link, 10 to 60 ms a tick.
#pragma once

#include "common/ui/overlay_panel.h"

class QSlider;

namespace lumetra {

class TransferRateFrame : public OverlayPanel {
    Q_OBJECT
public:
    explicit TransferRateFrame(QWidget* parent = nullptr);

    // Shows the frame with the slider at `value` (1 to 6).
    void ask(int value);
    int value() const;

signals:
    // sldrXferSpeed moved to `value`: the main timer ticks every value × 10 ms.
    void rateChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider* transferRateSlider_;
};

}  // namespace lumetra
