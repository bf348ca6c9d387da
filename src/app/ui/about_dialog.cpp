// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/program_licence.h"

namespace lumetra {

namespace {

// The caption and the heading label both use this title; the caption reads "About " followed by
// it.
const QString kProgramTitle = QStringLiteral("Lumetra Session Editor");

// The copyright, and the licence by its name and where its text is.
QString LicenceText() {
    return QStringLiteral("%1\nFree software under the GNU General Public License, version 3 or "
                          "later (%2): %3\nThere is NO WARRANTY, to the extent permitted by law.")
        .arg(QString::fromLatin1(kCopyrightLine), QString::fromLatin1(kLicenceName),
             QString::fromLatin1(kLicenceUrl));
}

QString VersionText() {
    // Each chained arg replaces the lowest-numbered marker still left, so major 2, minor 5 and
    // patch 0 give "Version 2.5.0".
    return QStringLiteral("Version %1.%2.%3")
        .arg(LUMETRA_VERSION_MAJOR)
        .arg(LUMETRA_VERSION_MINOR)
        .arg(LUMETRA_VERSION_PATCH);
}

// A lamp with rays, for light and sound sessions; drawn so the box needs no image file.
QPixmap ProgramIcon() {
    // The transparent fill leaves only the strokes visible on whatever background the dialog has.
    constexpr int kSize = 48;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre (24, 24) lets every ray and the disc be drawn around the
    // point (0, 0).
    painter.translate(kSize / 2.0, kSize / 2.0);
    painter.setPen(QPen(QColor(0xE0, 0x90, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 8; ++ray) {
        // Each ray runs from radius 14 to radius 21. With the round cap of half the 3-pixel pen it
        // reaches 22.5, which stays inside the 24-pixel half width.
        painter.drawLine(QPointF(0, 14), QPointF(0, 21));
        // Eight turns of 45 degrees make a full 360, so the painter is back at its starting angle
        // when the disc is drawn.
        painter.rotate(45);
    }
    painter.setPen(QPen(QColor(0xB0, 0x60, 0x00), 2));
    painter.setBrush(QColor(0xFF, 0xD0, 0x30));
    // The disc's radius of 10 leaves a 4-pixel gap before the rays begin at 14.
    painter.drawEllipse(QPointF(0, 0), 10, 10);
    return pixmap;
}

// The line is parented to the dialog, which deletes it; the layout asks for two of them.
QFrame* SeparatorLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// `messages` is held by reference and must outlive the dialog. Every widget is parented to `this`,
// so the dialog deletes them.
AboutDialog::AboutDialog(MessageBoxes& messages, QWidget* parent, SystemInfoLookup systemInfo)
    : QDialog(parent), messages_(messages), systemInfo_(std::move(systemInfo)) {
    // These object names let findChild locate the dialog and its widgets.
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + kProgramTitle);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("picIcon"));
    iconLabel->setPixmap(ProgramIcon());
    iconLabel->setAlignment(Qt::AlignTop);

    auto* titleLabel = new QLabel(kProgramTitle, this);
    titleLabel->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    // The title is 1.4 times the dialog's font size; for example, 9 points become 12.6.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleLabel->setFont(titleFont);

    auto* versionLabel = new QLabel(VersionText(), this);
    versionLabel->setObjectName(QStringLiteral("lblVersion"));

    auto* licenceLabel = new QLabel(LicenceText(), this);
    licenceLabel->setObjectName(QStringLiteral("lblLicence"));
    licenceLabel->setWordWrap(true);
    // The licence text can be selected, so the licence address can be copied.
    licenceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    // Making OK the default button lets Enter close the dialog with accept.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* systemInfoButton = new QPushButton(QStringLiteral("&System Info..."), this);
    systemInfoButton->setObjectName(QStringLiteral("cmdSysInfo"));
    // The caption is read at click time, so the message boxes for the system information carry the
    // dialog's current title.
    connect(systemInfoButton, &QPushButton::clicked, this,
            [this] { StartSysInfo(systemInfo_, messages_, windowTitle()); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel);
    texts->addWidget(versionLabel);
    // The stretch keeps the title and version at the top when the 48-pixel icon is taller than the
    // two labels.
    texts->addStretch();

    auto* heading = new QHBoxLayout;
    heading->addWidget(iconLabel);
    heading->addSpacing(12);
    // Stretch factor 1 gives the text column all the spare width beside the fixed-size icon.
    heading->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(systemInfoButton);

    auto* footer = new QHBoxLayout;
    // This stretch pushes the button column to the right edge.
    footer->addStretch();
    footer->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(SeparatorLine(this));
    layout->addWidget(licenceLabel);
    // Spare height goes here, between the licence and the lower line, so the buttons stay at the
    // bottom.
    layout->addStretch();
    layout->addWidget(SeparatorLine(this));
    layout->addLayout(footer);
    // A minimum width of 360 keeps the word-wrapped licence from folding into a narrow column.
    setMinimumWidth(360);
}

}  // namespace lumetra
