// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_prefs_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/indexed_name.h"
#include "common/ui/message_boxes.h"

namespace lumetra {
namespace {

// Caption k belongs to enable box k and to the value labels 2k and 2k + 1.
const char* const kPairCaptions[kRandomEnableCount] = {
    "Ch 1 Frequency", "Ch 1 Brightness", "Ch 2 Frequency", "Ch 2 Brightness", "Pitch", "Segment Time"};

// Caption i belongs to option box i, which stands for bit i of the options byte.
const char* const kOptionCaptions[kRandomOptionCount] = {
    "Allow transistional jumps", "Sound Dual BBs", "Sound Binaual",
    "Sound Mod",                 "Lights Dual LFOs", "Lights Sync/Alt"};

}  // namespace

// The preferences are read from the file before any control exists, then shown through
// ShowRandomPrefs.
RandomPrefsWindow::RandomPrefsWindow(const QString& prefsPath, MessageBoxes& boxes,
                                     char decimalSep, QWidget* parent)
    : QDialog(parent),
      path_(ToFsPath(prefsPath)),
      boxes_(boxes),
      decimalSep_(decimalSep),
      prefs_(ReadRandomPrefs(path_)) {
    setObjectName("frmEditRndmPrefs");
    setWindowTitle(QStringLiteral("Set Random Preferences"));
    buildControls();
    showControls(ShowRandomPrefs(prefs_, decimalSep_));
}

void RandomPrefsWindow::buildControls() {
    // Row 0 heads the Maximum and Minimum columns; pair k fills row k + 1.
    auto* pairs = new QGridLayout;
    pairs->addWidget(new QLabel(QStringLiteral("Maximum"), this), 0, 1);
    pairs->addWidget(new QLabel(QStringLiteral("Minimum"), this), 0, 2);
    for (int k = 0; k < kRandomEnableCount; ++k) {
        auto* box = new QCheckBox(QString::fromLatin1(kPairCaptions[k]), this);
        box->setObjectName(Indexed("chkEnblRnd", k));
        enableBoxes_[static_cast<std::size_t>(k)] = box;
        pairs->addWidget(box, k + 1, 0);
        // Toggling a box enables or greys its two labels, and the sliders too when that pair is
        // the picked one.
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) { enablePair(k, on); });
        for (int side = 0; side < 2; ++side) {
            // Side 0 is the Maximum label and side 1 is the Minimum label: pair 2 owns labels 4
            // and 5.
            const int index = 2 * k + side;
            auto* label = new QLabel(this);
            label->setObjectName(Indexed("lblRndParam", index));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Raised);
            label->setMinimumWidth(60);
            label->setAlignment(Qt::AlignCenter);
            // The filter turns a press on the label into picking its pair.
            label->installEventFilter(this);
            labels_[static_cast<std::size_t>(index)] = label;
            pairs->addWidget(label, k + 1, side + 1);
        }
    }

    auto* sliderRows = new QVBoxLayout;
    // Slider 0 drives the Maximum label of the picked pair, and slider 1 drives the Minimum label.
    for (int s = 0; s < 2; ++s) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(Indexed("sldrRnd", s));
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setAccessibleName(s == 0 ? QStringLiteral("Maximum of the picked value")
                                         : QStringLiteral("Minimum of the picked value"));
        slider->setEnabled(false);  // until a label is picked
        sliders_[static_cast<std::size_t>(s)] = slider;
        sliderRows->addWidget(slider);
        // valueChanged also fires on changes made in code, which is why selectPair blocks it while
        // placing the sliders.
        connect(slider, &QSlider::valueChanged, this, [this, s](int value) { moveSlider(s, value); });
    }

    auto* options = new QGroupBox(QStringLiteral("Check options to be randomized"), this);
    options->setObjectName("fraRndmOpts");
    auto* optionRows = new QVBoxLayout(options);
    for (int i = 0; i < kRandomOptionCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kOptionCaptions[i]), options);
        box->setObjectName(Indexed("chkRndmOpts", i));
        optionBoxes_[static_cast<std::size_t>(i)] = box;
        optionRows->addWidget(box);
    }
    optionBoxes_[0]->setToolTip(QStringLiteral(
        "clearing box will force the starting value of a sgment to follow the finish value of "
        "the previous segment."));

    auto* okay = new QPushButton(QStringLiteral("Okay"), this);
    okay->setObjectName(Indexed("cmdRndm", 0));
    // As the default button, Okay is pressed by Enter.
    okay->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(Indexed("cmdRndm", 1));
    connect(okay, &QPushButton::clicked, this, &RandomPrefsWindow::pressOkay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);

    auto* left = new QVBoxLayout;
    left->addLayout(pairs);
    left->addLayout(sliderRows);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(options);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void RandomPrefsWindow::showControls(const PrefsControls& c) {
    for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->setText(FromCore(c.labels[i]));
    for (int k = 0; k < kRandomEnableCount; ++k) {
        enableBoxes_[static_cast<std::size_t>(k)]->setChecked(c.enabled[static_cast<std::size_t>(k)]);
        // setChecked emits toggled only when the state changes, so enablePair is also called
        // directly to bring the labels in line in every case.
        enablePair(k, c.enabled[static_cast<std::size_t>(k)]);
    }
    // Bit i of options sets option box i.
    for (std::size_t i = 0; i < optionBoxes_.size(); ++i)
        optionBoxes_[i]->setChecked((c.options >> i) & 1);
}

// Rebuilds the controls' state from the widgets: the label texts, the enable boxes, and one bit
// per checked option, bit i for box i.
PrefsControls RandomPrefsWindow::controls() const {
    PrefsControls c;
    for (std::size_t i = 0; i < labels_.size(); ++i) c.labels[i] = ToCore(labels_[i]->text());
    for (std::size_t k = 0; k < enableBoxes_.size(); ++k) c.enabled[k] = enableBoxes_[k]->isChecked();
    for (std::size_t i = 0; i < optionBoxes_.size(); ++i)
        if (optionBoxes_[i]->isChecked()) c.options |= static_cast<std::uint8_t>(1u << i);
    return c;
}

void RandomPrefsWindow::enablePair(int pair, bool enabled) {
    labels_[static_cast<std::size_t>(2 * pair)]->setEnabled(enabled);
    labels_[static_cast<std::size_t>(2 * pair + 1)]->setEnabled(enabled);
    // The sliders follow the enable state only for the pair they are showing.
    if (pair == selectedPair_)
        for (QSlider* slider : sliders_) slider->setEnabled(enabled);
}

// Only an enabled pair can be picked.
bool RandomPrefsWindow::eventFilter(QObject* watched, QEvent* event) {
    // A press on a greyed label is not taken here and goes on to QDialog; an enabled label picks
    // pair i / 2, and the press is swallowed.
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            if (watched != labels_[i] || !labels_[i]->isEnabled()) continue;
            selectPair(static_cast<int>(i) / 2);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RandomPrefsWindow::selectPair(int pair) {
    // A negative selectedPair_ means no pair has been picked yet; otherwise the previous pair's
    // labels go back to raised.
    if (selectedPair_ >= 0) {
        labels_[static_cast<std::size_t>(2 * selectedPair_)]->setFrameShadow(QFrame::Raised);
        labels_[static_cast<std::size_t>(2 * selectedPair_ + 1)]->setFrameShadow(QFrame::Raised);
    }
    selectedPair_ = pair;
    for (int s = 0; s < 2; ++s) {
        const int label = 2 * pair + s;
        QLabel* shown = labels_[static_cast<std::size_t>(label)];
        shown->setFrameShadow(QFrame::Sunken);
        // Each slider takes the range and tick step of its own label, and takes its value from
        // that label's text.
        const PrefsSliderRange range = SliderRangeOfLabel(label);
        QSlider* slider = sliders_[static_cast<std::size_t>(s)];
        // Placing the sliders on the labels' values must not rewrite the labels.
        const QSignalBlocker quiet(slider);
        slider->setRange(range.min, range.max);
        slider->setTickInterval(range.tickStep);
        slider->setPageStep(range.tickStep);
        slider->setValue(SliderValueOfLabel(label, ToCore(shown->text()), decimalSep_));
        slider->setEnabled(true);
    }
}

void RandomPrefsWindow::moveSlider(int slider, int value) {
    // Before any pair is picked, the sliders have no label to write.
    if (selectedPair_ < 0) return;
    // The maximum never goes below the minimum, nor the minimum above the maximum: the
    // other slider is pushed along, which writes its own label.
    QSlider* other = sliders_[static_cast<std::size_t>(1 - slider)];
    // Example: moving the Maximum slider to 20 while the Minimum is at 30 sets the Minimum to 20;
    // the Minimum's own call then finds the Maximum already at 20 and pushes nothing back.
    if (slider == 0 ? value < other->value() : value > other->value()) other->setValue(value);
    // The moved slider's label is written last, after any push of the other slider.
    const int label = 2 * selectedPair_ + slider;
    labels_[static_cast<std::size_t>(label)]->setText(
        FromCore(LabelTextOfSlider(label, value, decimalSep_)));
}

void RandomPrefsWindow::pressOkay() {
    // The controls are turned into stored preferences before saving.
    const RandomPrefs prefs = StoreRandomPrefs(controls(), decimalSep_);
    try {
        SaveRandomPrefs(path_, prefs);
    } catch (const FileError& e) {
        // If saving fails, a message is shown and the dialog stays open with prefs_ unchanged.
        boxes_.ask({windowTitle(),
                    {QStringLiteral("The random preferences could not be saved."),
                     ErrorText(e)},
                    MessageButtons::Ok,
                    MessageIcon::Exclamation});
        return;
    }
    // prefs_ changes only after the file was written.
    prefs_ = prefs;
    accept();
}

}  // namespace lumetra
