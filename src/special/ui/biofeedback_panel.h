// SPDX-License-Identifier: GPL-3.0-or-later
// The biofeedback segment editor fraKVctrl: per device function a sensor of the sensor unit
// and the start and finish values it moves the function between, a sensitivity per sensor
// and the additional controls. The result goes to the device at once or into the session as
// a pair of records.
#pragma once

#include <QString>
#include <array>

#include "session/core/biofeedback_block.h"
#include "special_segment_panel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

namespace lumetra {

class BiofeedbackPanel : public SpecialSegmentPanel {
    Q_OBJECT
public:
    // A new segment starts from `defaults`, which keeps what the user sends as the device's
    // defaults.
    BiofeedbackPanel(SessionDocument& session, SessionTable& table, StructureEditor& structure,
                     DeviceLink& link, MessageBoxes& boxes, BiofeedbackBlock& defaults, char decimalSep,
                     QWidget* parent = nullptr);

    // Opens the editor: on the pair of `currentRecord` when it is a biofeedback record (the
    // button then reads "Update Session Table"), otherwise on a new segment from the default
    // settings. A broken pair is refused with a message and the editor stays closed.
    bool openFor(int currentRecord);
    // Closing the editor: a pending "Update Session Table" is applied before the panel closes.
    void applyPendingUpdate();

    const BiofeedbackSettings& settings() const { return settings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* pickLabel(QObject* label) override;

private:
    void buildRows(QWidget* box);
    void buildSensitivities(QWidget* box);
    void buildAdditionalControls();
    void showSettings();
    void clearEntry();
    void showValue(int index);
    void selectValue(int index);
    void selectSensorRow(int row);
    void selectSensitivity(int index);
    void onValueSlider(int position);
    void onValueTyped();
    void onSensorChosen(int code);
    void onSensitivitySlider(int code);
    void send();
    void insertOrUpdate();
    void insert();
    void update();
    QString shown(double value, int divisor) const;

    BiofeedbackBlock& defaults_;
    BiofeedbackSettings settings_;
    bool updating_ = false;  // editing the pair starting at pairStart_
    int pairStart_ = 0;
    int selectedValue_ = -1;      // the value picked: the start of row r is r, its finish r + 8
    int selectedSensorRow_ = -1;  // the row whose sensor is picked
    int selectedSensitivity_ = -1;

    std::array<QLabel*, 2 * kBiofeedbackFunctionCount> values_{};
    std::array<QLabel*, kBiofeedbackFunctionCount> sensors_{};
    std::array<QLabel*, kSensitivityCount> sensitivityNames_{};
    std::array<QLabel*, kSensitivityCount> sensitivities_{};
    std::array<QCheckBox*, kAdditionalControlCount> controls_{};
    std::array<QRadioButton*, kSoundTableCount> soundTables_{};
    QListWidget* sensorList_ = nullptr;
    QSlider* valueSlider_ = nullptr;
    QLineEdit* valueText_ = nullptr;
    QSlider* sensitivitySlider_ = nullptr;
    QLabel* adjustLabel_ = nullptr;
    QFrame* additional_ = nullptr;
    QLabel* segmentNumber_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QCheckBox* keepAsDefault_ = nullptr;
};

}  // namespace lumetra
