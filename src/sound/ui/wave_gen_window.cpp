// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_gen_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <algorithm>
#include <cmath>

#include "common/core/number_text.h"
#include "common/qt/core_text.h"
#include "common/qt/indexed_name.h"
#include "common/ui/message_boxes.h"
#include "sound/core/sound_table_text.h"
#include "sound_sender.h"
#include "wave_graph_widget.h"
#include "waveform_pictures.h"

namespace lumetra {
namespace {

// Row k's captions take their ratio from entry k.
const char* const kRatioText[kHarmonicRows] = {"1.0", "1.25", "1.5", "2.0"};
const char* const kParameterCaptions[] = {"Max table value", "Min table value",
                                          "Number of root cycles", "Amplification Factor",
                                          "Offset value"};
// Indices into parameterBoxes_ and kParameterCaptions, which share this order.
enum Parameter { kMaxBox, kMinBox, kRootCyclesBox, kAmplificationBox, kOffsetBox };
// The six buttons Command1(0..5), in their order on the screen.
enum Command { kOpenCommand, kSaveCommand, kSaveAsCommand, kSendCommand, kViewCommand, kIncludeCommand };
QString GraphCaption() { return QObject::tr("View Graph"); }
QString ValuesCaption() { return QObject::tr("View Table Values"); }

// One separator is used both to parse typed numbers and to format shown ones, so both follow the
// current locale.
char DecimalSeparator() { return QLocale().decimalPoint().at(0).toLatin1(); }

// The amplitude box shows the slider's hundredths as a fraction of 1.
QString AmplitudeText(int value) {
    // For example, slider value 75 is shown as 0.75, with the locale's separator.
    return QString::fromStdString(FormatSingle(value / 100.0f, DecimalSeparator()));
}

// The button is not auto-default, so pressing Enter in a text box does not press it.
QPushButton* PictureButton(const QPixmap& picture, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(picture);
    button->setIconSize(picture.size());
    button->setFlat(true);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

WaveGenWindow::WaveGenWindow(MessageBoxes& boxes, const HomeFolder& home, DeviceLink& link,
                             const QString& lastFolder, bool hiddenToolsShown, QWidget* parent)
    : QDialog(parent),
      boxes_(boxes),
      home_(home),
      link_(link),
      hiddenToolsShown_(hiddenToolsShown),
      soundFolder_(lastFolder) {
    setObjectName(QStringLiteral("frmWaveGen"));
    setWindowTitle(tr("Wave Table Generator"));
    setModal(true);
    // Missing picture files are written before buildRows and buildWaveSelection load them from the
    // home folder.
    WriteMissingWaveformPictures(home_);

    auto* layout = new QGridLayout(this);
    auto* rows = new QWidget(this);
    auto* right = new QWidget(this);
    layout->addWidget(rows, 0, 0);
    layout->addWidget(right, 0, 1);
    // The rows are built first, so Tab visits them before the controls on the right.
    buildRows(rows);

    auto* rightLayout = new QVBoxLayout(right);
    views_ = new QStackedWidget(right);
    graph_ = new WaveGraphWidget(views_);
    valuesText_ = new QPlainTextEdit(views_);
    valuesText_->setObjectName(QStringLiteral("Text1"));
    valuesText_->setReadOnly(true);
    valuesText_->setFont(QFont(QStringLiteral("Monospace")));
    views_->addWidget(graph_);
    views_->addWidget(valuesText_);
    rightLayout->addWidget(views_);
    connect(graph_, &WaveGraphWidget::clicked, this, &WaveGenWindow::synthesizeTable);
    // buildParameters and buildCommands append to right's layout, so rightLayout must already be
    // set on right at this point.
    buildParameters(right);
    soundFileLabel_ = new QLabel(right);
    soundFileLabel_->setObjectName(QStringLiteral("lblSoundFile"));
    rightLayout->addWidget(soundFileLabel_);
    buildCommands(right);
    // The waveform buttons' handlers read waveSelectFrame_ only when clicked, so building the
    // frame after the rows is enough.
    buildIncludeFrame();
    buildWaveSelection();
    layout->addWidget(includeFileFrame_, 1, 1);
    layout->addWidget(waveSelectFrame_, 1, 0);
    // settingRows_ is set while the default rows are filled in, so no table is computed during
    // construction and the graph stays black until the first synthesis.
    setRows({});
}

void WaveGenWindow::buildRows(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    const QPixmap sine = WaveformPicture(home_, Waveform::Sine);
    for (int k = 0; k < kHarmonicRows; ++k) {
        // Both lambdas capture k by reference and are called only inside this iteration, so each
        // one names its widgets with the current row.
        const auto slider = [&](const char* name, int maximum) {
            auto* s = new QSlider(Qt::Horizontal, panel);
            s->setObjectName(Indexed(name, k));
            s->setRange(0, maximum);
            // A mouse drag recomputes the table once, on release, instead of on every step.
            connect(s, &QSlider::sliderReleased, this, &WaveGenWindow::synthesizeTable);
            return s;
        };
        const auto box = [&](const char* name) {
            auto* t = new QLineEdit(panel);
            t->setObjectName(Indexed(name, k));
            t->setMaximumWidth(60);
            return t;
        };
        // Made in the order Tab takes them: across each row, the waveform button last.
        amplitudeSliders_[k] = slider("sldAmp", kMaxAmplitude);
        amplitudeBoxes_[k] = box("txtAmp");
        phaseSliders_[k] = slider("sldPhase", kMaxPhase);
        phaseBoxes_[k] = box("txtPhase");
        waveformButtons_[k] = PictureButton(sine, Indexed("Image1", k), panel);
        // Each harmonic takes two grid rows, so k = 2 uses rows 4 and 5, and the waveform button
        // spans both.
        const int row = 2 * k;
        // The captions name the sliders; the boxes and the button say the same for screen readers.
        const QString amplitude = tr("Amplitude f=%1").arg(QLatin1String(kRatioText[k]));
        const QString phase = tr("Phase f=%1").arg(QLatin1String(kRatioText[k]));
        amplitudeSliders_[k]->setAccessibleName(amplitude);
        amplitudeBoxes_[k]->setAccessibleName(amplitude);
        phaseSliders_[k]->setAccessibleName(phase);
        phaseBoxes_[k]->setAccessibleName(phase);
        waveformButtons_[k]->setAccessibleName(tr("Waveform f=%1").arg(QLatin1String(kRatioText[k])));
        grid->addWidget(new QLabel(amplitude, panel), row, 0);
        grid->addWidget(amplitudeSliders_[k], row, 1);
        grid->addWidget(amplitudeBoxes_[k], row, 2);
        grid->addWidget(waveformButtons_[k], row, 3, 2, 1);
        grid->addWidget(new QLabel(phase, panel), row + 1, 0);
        grid->addWidget(phaseSliders_[k], row + 1, 1);
        grid->addWidget(phaseBoxes_[k], row + 1, 2);

        // A key or a programmatic move has no release: such a change recomputes at once.
        connect(amplitudeSliders_[k], &QSlider::valueChanged, this, [this, k](int value) {
            amplitudeBoxes_[k]->setText(AmplitudeText(value));
            // No synthesis runs while setRows is filling the rows or while the slider is held
            // down; the release triggers it instead.
            if (!settingRows_ && !amplitudeSliders_[k]->isSliderDown()) synthesizeTable();
        });
        connect(phaseSliders_[k], &QSlider::valueChanged, this, [this, k](int value) {
            phaseBoxes_[k]->setText(QString::number(value));
            if (!settingRows_ && !phaseSliders_[k]->isSliderDown()) synthesizeTable();
        });
        // A typed value moves the slider, which recomputes the table as a drag does.
        connect(amplitudeBoxes_[k], &QLineEdit::editingFinished, this, [this, k] {
            // Scale 100 turns a typed 0.456 into 45.6, which rounds to 46. The box is then
            // rewritten from the slider, because an unchanged or clamped value emits no
            // valueChanged that would correct the text.
            applyTypedValue(amplitudeBoxes_[k], amplitudeSliders_[k], 100);
            amplitudeBoxes_[k]->setText(AmplitudeText(amplitudeSliders_[k]->value()));
        });
        connect(phaseBoxes_[k], &QLineEdit::editingFinished, this, [this, k] {
            applyTypedValue(phaseBoxes_[k], phaseSliders_[k], 1);
            phaseBoxes_[k]->setText(QString::number(phaseSliders_[k]->value()));
        });
        connect(waveformButtons_[k], &QPushButton::clicked, this, [this, k] {
            // chooseWaveform reads selectingRow_ to find the row it changes.
            selectingRow_ = k;
            waveSelectFrame_->show();
        });
    }
}

void WaveGenWindow::buildParameters(QWidget* panel) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < static_cast<int>(parameterBoxes_.size()); ++i) {
        parameterBoxes_[i] = new QLineEdit(panel);
        parameterBoxes_[i]->setObjectName(Indexed("Text2", i));
        // Only the amplification factor can be typed; synthesizeTable writes the other four boxes.
        parameterBoxes_[i]->setReadOnly(i != kAmplificationBox);
        auto* caption = new QLabel(tr(kParameterCaptions[i]), panel);
        caption->setBuddy(parameterBoxes_[i]);  // names the box for screen readers
        grid->addWidget(caption, i, 0);
        grid->addWidget(parameterBoxes_[i], i, 1);
    }
    // These texts stand until the first synthesis; settings() parses the amplification box, so the
    // first table is made with a factor of 1.
    parameterBoxes_[kAmplificationBox]->setText(QStringLiteral("1"));
    parameterBoxes_[kRootCyclesBox]->setText(QStringLiteral("4"));
    parameterBoxes_[kOffsetBox]->setText(QStringLiteral("0"));
    invertTableBox_ = new QCheckBox(tr("Invert Table"), panel);
    invertTableBox_->setObjectName(QStringLiteral("chkInvertTabl"));
    connect(invertTableBox_, &QCheckBox::clicked, this, &WaveGenWindow::synthesizeTable);
    grid->addWidget(invertTableBox_, static_cast<int>(parameterBoxes_.size()), 0, 1, 2);
    // The cast needs panel's layout to be a QBoxLayout, which the constructor sets up as a
    // QVBoxLayout before calling this.
    static_cast<QBoxLayout*>(panel->layout())->addLayout(grid);
}

void WaveGenWindow::buildCommands(QWidget* panel) {
    // The captions are in the Command enum's order, because button i takes captions[i].
    const QString captions[] = {tr("Open Sound File"), tr("Save Sound File"),
                                tr("Save Sound File As..."), tr("Send Sound Tables to Lumetra"),
                                ValuesCaption(),
                                hiddenToolsShown_ ? tr("Save As Include File") : tr("Cancel")};
    auto* grid = new QGridLayout;
    for (int i = 0; i < static_cast<int>(commandButtons_.size()); ++i) {
        commandButtons_[i] = new QPushButton(captions[i], panel);
        commandButtons_[i]->setObjectName(Indexed("Command1", i));
        commandButtons_[i]->setAutoDefault(false);
        // The buttons sit two to a row: i = 3 lands in row 1, column 1.
        grid->addWidget(commandButtons_[i], i / 2, i % 2);
    }
    connect(commandButtons_[kOpenCommand], &QPushButton::clicked, this, &WaveGenWindow::openSoundFile);
    connect(commandButtons_[kSaveCommand], &QPushButton::clicked, this, &WaveGenWindow::saveSoundFile);
    connect(commandButtons_[kSaveAsCommand], &QPushButton::clicked, this, &WaveGenWindow::saveSoundFileAs);
    connect(commandButtons_[kSendCommand], &QPushButton::clicked, this, [this] {
        // The sender exists only for this click; run returns once its window is closed, and the
        // table is then computed again.
        SoundSender({boxes_, home_, link_, soundFolder_, this}).run();
        synthesizeTable();
    });
    connect(commandButtons_[kViewCommand], &QPushButton::clicked, this, &WaveGenWindow::toggleView);
    connect(commandButtons_[kIncludeCommand], &QPushButton::clicked, this, &WaveGenWindow::cancelOrInclude);
    if (hiddenToolsShown_) {
        // Command1(5) saves include files then; the window keeps a button that closes it.
        auto* close = new QPushButton(tr("Close"), panel);
        close->setObjectName(QStringLiteral("cmdClose"));
        close->setAutoDefault(false);
        // Six buttons divided by 2 gives row 3, so Close sits in column 1 below them.
        grid->addWidget(close, static_cast<int>(commandButtons_.size()) / 2, 1);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    }
    static_cast<QBoxLayout*>(panel->layout())->addLayout(grid);
}

void WaveGenWindow::buildIncludeFrame() {
    includeFileFrame_ = new QGroupBox(tr("Save As Include File"), this);
    includeFileFrame_->setObjectName(QStringLiteral("fraMakeIncFile"));
    auto* layout = new QHBoxLayout(includeFileFrame_);
    for (int n = 0; n < static_cast<int>(includeTableButtons_.size()); ++n) {
        includeTableButtons_[n] = new QRadioButton(tr("SoundTable %1").arg(n + 1), includeFileFrame_);
        includeTableButtons_[n]->setObjectName(Indexed("Option1", n));
        layout->addWidget(includeTableButtons_[n]);
        // n counts from 0; writeIncludeFile receives n, and the caption shows n + 1.
        connect(includeTableButtons_[n], &QRadioButton::clicked, this, [this, n] { writeIncludeFile(n); });
    }
    auto* cancel = new QPushButton(tr("Cancel"), includeFileFrame_);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    layout->addWidget(cancel);
    // Cancel only hides the frame and writes nothing.
    connect(cancel, &QPushButton::clicked, includeFileFrame_, &QWidget::hide);
    includeFileFrame_->hide();
}

void WaveGenWindow::buildWaveSelection() {
    waveSelectFrame_ = new QGroupBox(tr("Select Waveform"), this);
    waveSelectFrame_->setObjectName(QStringLiteral("fraSelectWave"));
    auto* layout = new QHBoxLayout(waveSelectFrame_);
    for (int j = 0; j < kHarmonicRows; ++j) {
        // j is cast to Waveform, so button j selects the waveform whose value is j, and
        // chooseWaveform receives j.
        QPushButton* waveformChoice = PictureButton(WaveformPicture(home_, static_cast<Waveform>(j)),
                                            Indexed("Image2", j), waveSelectFrame_);
        layout->addWidget(waveformChoice);
        connect(waveformChoice, &QPushButton::clicked, this, [this, j] { chooseWaveform(j); });
    }
    waveSelectFrame_->hide();
}

WaveSettings WaveGenWindow::settings() const {
    WaveSettings s;
    for (int k = 0; k < kHarmonicRows; ++k)
        s.rows[k] = {amplitudeSliders_[k]->value(), phaseSliders_[k]->value(), waveforms_[k]};
    const char sep = DecimalSeparator();
    s.amplification =
        ParseNumber(CleanNumberText(parameterBoxes_[kAmplificationBox]->text().toStdString(), sep), sep)
            .value_or(0.0);
    s.invert = invertTableBox_->isChecked();
    return s;
}

void WaveGenWindow::synthesizeTable() {
    const SynthesisResult r = SynthesizeTable(settings());
    // When every amplitude is zero, only a message is shown; samples_, the boxes and both views
    // keep the previous table.
    if (r.allAmplitudesZero) {
        say({tr("All Amplitude values are set to zero")});
        return;
    }
    samples_ = r.samples;
    const char sep = DecimalSeparator();
    parameterBoxes_[kRootCyclesBox]->setText(QString::number(r.rootCycles));
    parameterBoxes_[kAmplificationBox]->setText(
        QString::fromStdString(FormatSingle(static_cast<float>(r.amplification), sep)));
    parameterBoxes_[kMaxBox]->setText(QString::number(r.maxValue));
    parameterBoxes_[kMinBox]->setText(QString::number(r.minValue));
    parameterBoxes_[kOffsetBox]->setText(QString::number(r.offset));
    graph_->setSamples(samples_);
    // Carriage returns are removed, so only line feeds break the lines in the text view.
    valuesText_->setPlainText(FromCore(SoundTableText(samples_)).remove(QLatin1Char('\r')));
}

void WaveGenWindow::setRows(const std::array<HarmonicRow, kHarmonicRows>& rows) {
    // Setting eight slider values would otherwise start eight syntheses; callers run a single one
    // afterwards.
    settingRows_ = true;
    for (int k = 0; k < kHarmonicRows; ++k) {
        amplitudeSliders_[k]->setValue(rows[k].amplitude);
        phaseSliders_[k]->setValue(rows[k].phase);
        waveforms_[k] = rows[k].waveform;
        waveformButtons_[k]->setIcon(WaveformPicture(home_, rows[k].waveform));
        // Equal values send no change, so the boxes are filled here too.
        amplitudeBoxes_[k]->setText(AmplitudeText(rows[k].amplitude));
        phaseBoxes_[k]->setText(QString::number(rows[k].phase));
    }
    settingRows_ = false;
}

void WaveGenWindow::applyTypedValue(QLineEdit* box, QSlider* slider, double scale) {
    // Either decimal separator is accepted and other characters are dropped; a value out of
    // the slider's range is limited to it, and text without a number leaves the slider alone.
    const char sep = DecimalSeparator();
    const std::optional<double> typed = ParseNumber(CleanNumberText(box->text().toStdString(), sep), sep);
    if (!typed) return;
    // Clamping happens in double before the cast, so a huge typed number cannot overflow int. A
    // phase above kMaxPhase becomes kMaxPhase.
    const double steps = std::round(*typed * scale);
    slider->setValue(static_cast<int>(std::clamp<double>(steps, slider->minimum(), slider->maximum())));
}

void WaveGenWindow::chooseWaveform(int waveform) {
    // selectingRow_ was set by the row's waveform button that opened this frame.
    waveforms_[selectingRow_] = static_cast<Waveform>(waveform);
    waveformButtons_[selectingRow_]->setIcon(WaveformPicture(home_, waveforms_[selectingRow_]));
    waveSelectFrame_->hide();
    synthesizeTable();
}

void WaveGenWindow::toggleView() {
    // The button then shows the caption of the view that is now hidden, so it always names what a
    // click will switch to.
    const bool showValues = views_->currentWidget() == graph_;
    views_->setCurrentWidget(showValues ? static_cast<QWidget*>(valuesText_) : graph_);
    commandButtons_[kViewCommand]->setText(showValues ? GraphCaption() : ValuesCaption());
    synthesizeTable();
}

void WaveGenWindow::cancelOrInclude() {
    // Without the hidden tools, this button is Cancel and closes the window.
    if (!hiddenToolsShown_) {
        reject();
        return;
    }
    // Each time the frame opens, no table is shown as chosen.
    for (QRadioButton* option : includeTableButtons_) {
        // Exclusive buttons cannot all be cleared while they stay exclusive.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    includeFileFrame_->show();
}

void WaveGenWindow::say(const QStringList& lines) {
    // Window messages use the window title as their caption.
    boxes_.ask({windowTitle(), lines, MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra
