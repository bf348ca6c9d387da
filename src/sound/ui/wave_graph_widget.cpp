// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_graph_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumetra {

WaveGraphWidget::WaveGraphWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    // The minimum width gives each sample at least one pixel.
    setMinimumSize(kSoundTableSize, 160);
}

void WaveGraphWidget::setSamples(const SoundSamples& samples) {
    samples_ = samples;
    // Before the first setSamples, paintEvent fills the widget with black only.
    drawn_ = true;
    update();
}

void WaveGraphWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!drawn_) return;
    painter.setPen(Qt::white);
    const double sx = width() / double(kSoundTableSize);
    // Sample 0 lands on the bottom row, height - 1. With a height of 160, sy is 0.625, so sample
    // 128 is drawn at y = 159 - 80 = 79.
    const double sy = height() / 256.0;
    const auto at = [&](int i) {
        return QPointF(i * sx, height() - 1 - samples_[i] * sy);
    };
    // drawPoint marks the first sample, and the loop joins each sample to the one before it.
    painter.drawPoint(at(0));
    for (int i = 1; i < kSoundTableSize; ++i) painter.drawLine(at(i - 1), at(i));
}

void WaveGraphWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace lumetra
