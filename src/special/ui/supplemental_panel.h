// SPDX-License-Identifier: GPL-3.0-or-later
// The supplemental command editor fraXtraCmnds ("Supplemental Lumetra Controls"): device-wide
// LFO rates, pitch, volume, brightness, binaural-beat ratio and the mono-colour permission,
// sent to the device at once or kept in the session as a supplemental command segment.
#pragma once

#include <QString>
#include <array>

#include "session/core/supplemental_block.h"
#include "special/core/special_defaults.h"
#include "special_segment_panel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace lumetra {

class SupplementalPanel : public SpecialSegmentPanel {
    Q_OBJECT
public:
    // The panel shows its values with `decimalSep`; the six `defaults` fill it for a new
    // segment and keep what the user set there.
    SupplementalPanel(SessionDocument& session, SessionTable& table, StructureEditor& structure,
                      DeviceLink& link, MessageBoxes& boxes, SupplementalDefaults& defaults,
                      char decimalSep, QWidget* parent = nullptr);

    // Opens the editor: on the supplemental record `currentRecord` to update it, or on the
    // default values to insert a new segment before the current one.
    void openFor(int currentRecord);
    // Closing the editor: an open update is applied (the session marked changed) and the
    // panel hidden.
    void applyPendingUpdate();

    bool editingRecord() const { return editedRecord_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* pickLabel(QObject* label) override;

private:
    void buildControls();
    void showSettings(const SupplementalSettings& settings);
    void showValue(SupplementalParameter parameter);
    void selectParameter(SupplementalParameter parameter);
    void sliderMoved(int position);
    void valueTyped();
    void activeToggled(int index, bool checked);
    void sendToDevice();
    void insertIntoSession();
    void updateSession();
    void hidePanel();
    SupplementalSettings defaults() const;
    void keepDefaults();

    SupplementalDefaults& defaults_;
    SupplementalSettings settings_;
    SupplementalParameter selected_ = SupplementalParameter::Lfo1;
    int editedRecord_ = 0;  // 0 while inserting a new segment
    bool showing_ = false;  // controls are being filled: their signals change nothing

    std::array<QCheckBox*, kSupplementalParameterCount> activeBoxes_{};
    std::array<QLabel*, kSupplementalParameterCount> valueLabels_{};
    QSlider* slider_ = nullptr;
    QLineEdit* typedValue_ = nullptr;
    QCheckBox* monoColour_ = nullptr;
    QCheckBox* keepAsDefault_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
    QLabel* segmentNumber_ = nullptr;
};

}  // namespace lumetra
