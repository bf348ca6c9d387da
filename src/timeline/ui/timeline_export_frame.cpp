// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_export_frame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "timeline/qt/timeline_picture.h"

namespace lumetra {
namespace {

// In the order of the format box's items: index 0 is PNG, 1 SVG, 2 PDF.
const char* const kExtensions[] = {".png", ".svg", ".pdf"};

}  // namespace

TimelineExportFrame::TimelineExportFrame(std::optional<QSize> shownSize, QWidget* parent)
    : QFrame(parent),
      format_(new QComboBox(this)),
      shown_(new QRadioButton(tr("What the timeline shows"), this)),
      whole_(new QRadioButton(tr("The whole session"), this)),
      width_(new QSpinBox(this)),
      height_(new QSpinBox(this)),
      shownSize_(shownSize) {
    setObjectName("fraExportTimeline");
    format_->setObjectName("cboTimelineFormat");
    format_->addItems({tr("PNG picture"), tr("SVG drawing"), tr("PDF document")});
    shown_->setObjectName("optTimelineShown");
    whole_->setObjectName("optTimelineWhole");
    width_->setObjectName("txtTimelineWidth");
    height_->setObjectName("txtTimelineHeight");
    // The ranges give the size limits the picture code accepts; only the pixel cap is left to the
    // handler below.
    width_->setRange(kSmallestPictureWidth, kLargestPictureSide);
    height_->setRange(kSmallestPictureHeight, kLargestPictureSide);
    for (QSpinBox* box : {width_, height_}) {
        box->setSuffix(tr(" px"));
        // Each side may be as long as the other leaves room for within the largest picture.
        connect(box, &QSpinBox::valueChanged, this, [this] {
            const auto longest = [](int other) {
                // For example, with a height of 600 the width may reach min(20000, 25000000 / 600
                // = 41666), so 20000; with a height of 5000 it may reach 5000.
                return int(std::min<qint64>(kLargestPictureSide, kLargestPicturePixels / other));
            };
            width_->setMaximum(longest(height_->value()));
            height_->setMaximum(longest(width_->value()));
        });
    }
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Format:"), format_);
    layout->addLayout(form);
    layout->addWidget(shown_);
    layout->addWidget(whole_);
    auto* size = new QFormLayout;
    size->addRow(tr("Width:"), width_);
    size->addRow(tr("Height:"), height_);
    layout->addLayout(size);
    layout->addStretch();

    // The panel's own picture keeps the panel's size; the whole session gets a size of its own.
    const auto showSize = [this] {
        // shownSize_ is read only when "whole" is off, and shown_ is disabled when there is no
        // size, so the optional is never read empty.
        const QSize s =
            whole_->isChecked() ? QSize(kDefaultPictureWidth, kDefaultPictureHeight) : *shownSize_;
        width_->setValue(s.width());
        height_->setValue(s.height());
        // A picture of what the panel shows must keep the panel's size, so the boxes are only
        // editable for the whole session.
        width_->setEnabled(whole_->isChecked());
        height_->setEnabled(whole_->isChecked());
    };
    connect(whole_, &QRadioButton::toggled, this, showSize);
    shown_->setEnabled(shownSize_.has_value());
    (shownSize_ ? shown_ : whole_)->setChecked(true);
    // Needed because checking shown_ does not toggle whole_, so the handler connected above would
    // not fill in the boxes.
    showSize();
    // Lets the file window change its filter to the chosen format's extension.
    connect(format_, &QComboBox::currentIndexChanged, this,
            [this] { emit patternChanged(pattern()); });
}

QString TimelineExportFrame::extension() const {
    // An index of -1 (no item) is taken as 0, so the extension is ".png".
    return kExtensions[std::max(0, format_->currentIndex())];
}

bool TimelineExportFrame::wholeSession() const {
    return whole_->isChecked();
}

QSize TimelineExportFrame::pictureSize() const {
    return {width_->value(), height_->value()};
}

}  // namespace lumetra
