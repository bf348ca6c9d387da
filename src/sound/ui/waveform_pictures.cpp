// SPDX-License-Identifier: GPL-3.0-or-later
#include "waveform_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/core/file_error.h"
#include "common/qt/home_folder.h"

namespace lumetra {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;
constexpr int kMargin = 4;

// One cycle of the waveform at phase t (0 ... 1), from -1 to 1.
double CycleValue(Waveform waveform, double t) {
    switch (waveform) {
        case Waveform::Triangle:
            // The triangle starts at 0, reaches 1 at t = 0.25 and -1 at t = 0.75, and returns to 0
            // at t = 1.
            return t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4;
        case Waveform::Square:
            return t < 0.5 ? 1 : -1;
        case Waveform::Sawtooth:
            return 1 - 2 * t;
        case Waveform::Sine:
            break;
    }
    // Sine, and any value that matches no case, is drawn as a sine.
    return std::sin(2 * M_PI * t);
}

}  // namespace

QString WaveformPictureName(Waveform waveform) {
    static const QString names[] = {QStringLiteral("sine.bmp"), QStringLiteral("triangle.bmp"),
                                    QStringLiteral("square.bmp"), QStringLiteral("sawtooth.bmp")};
    // The array is indexed by the enum's value, so its order must follow Waveform's numbering.
    return names[static_cast<int>(waveform)];
}

QPixmap DrawWaveformPicture(Waveform waveform) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2));
    // With a width of 48 and a margin of 4, span is 40 and half is 12, so x = 4 to 44 and the
    // curve stays between y = 4 and y = 28.
    const double span = kWidth - 2 * kMargin;
    const double half = kHeight / 2.0 - kMargin;
    QPainterPath path;
    for (int x = 0; x <= span; ++x) {
        // A hair before the end, so the square and sawtooth keep their last level.
        const double t = std::min(x / span, 0.999);
        const QPointF point(kMargin + x, kHeight / 2.0 - half * CycleValue(waveform, t));
        x == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    painter.drawPath(path);
    return QPixmap::fromImage(image);
}

void WriteMissingWaveformPictures(const HomeFolder& home) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Sawtooth}) {
        const QString path = home.file(WaveformPictureName(w));
        // An existing file is kept, so a picture already in the home folder is not overwritten.
        if (QFile::exists(path)) continue;
        QByteArray bmp;
        QBuffer file(&bmp);
        // A picture that cannot be encoded is skipped, and WaveformPicture draws it again when
        // needed.
        if (!file.open(QIODevice::WriteOnly) || !DrawWaveformPicture(w).save(&file, "BMP")) continue;
        try {
            WriteFileAtomic(home.fsPath(WaveformPictureName(w)), bmp.toStdString());
        } catch (const FileError&) {
            // A picture that cannot be kept is drawn again whenever it is shown.
        }
    }
}

QPixmap WaveformPicture(const HomeFolder& home, Waveform waveform) {
    QPixmap picture(home.file(WaveformPictureName(waveform)));
    // A missing or unreadable file gives a null pixmap, and the picture is then drawn in memory.
    return picture.isNull() ? DrawWaveformPicture(waveform) : picture;
}

}  // namespace lumetra
