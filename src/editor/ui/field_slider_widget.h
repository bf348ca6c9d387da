// SPDX-License-Identifier: GPL-3.0-or-later
// The slider under the selected segment buffer field (HSlider1). It steps by the modifier
// keys held, snaps a dragged thumb to the step, jumps on a right-button release and tells
// the buffer only about moves the user made.
#pragma once

#include <QSlider>

#include "editor/core/field_slider.h"

namespace lumetra {

class FieldSliderWidget : public QSlider {
    Q_OBJECT
public:
    explicit FieldSliderWidget(QWidget* parent = nullptr);

    // Sets the slider up for a field of the given type; geometry is the caller's.
    void setUp(FieldType type, const SliderSetup& setup);
    // Moves the thumb without the move counting as the user's.
    void placeValue(int value);
    // A mouse button is held on the slider (a drag or a press on the track).
    bool mouseHeld() const { return mouseDown_ || isSliderDown(); }

signals:
    // Change (after the mouse came up) and Scroll (thumb dragged, already snapped to the step).
    void moved(int value);
    // "=": the selected field takes its partner's value.
    void equalsPressed();
    // Typed characters, for the hidden key sequences.
    void characterTyped(char character);
    // A mouse button went down on the slider, and came up after the last move it made:
    // everything in between is one user action.
    void mouseActionBegun();
    void mouseActionEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onValueChanged(int value);
    void onSliderMoved(int position);
    void report(int value);

    FieldType type_ = FieldType::Frequency;
    int widthTwips_ = 0;
    int largeChange_ = 1;
    int lastReported_ = 0;
    bool placing_ = false;
    bool mouseDown_ = false;
    bool rightButton_ = false;
    bool scrolled_ = false;
};

}  // namespace lumetra
