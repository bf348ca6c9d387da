// SPDX-License-Identifier: GPL-3.0-or-later
// The four waveform pictures of the wave table generator: drawn by the program, kept as
// "sine.bmp", "triangle.bmp", "square.bmp" and "sawtooth.bmp" in the home folder.
#pragma once

#include <QPixmap>
#include <QString>

#include "sound/core/wave_synthesis.h"

namespace lumetra {

class HomeFolder;

QString WaveformPictureName(Waveform waveform);
QPixmap DrawWaveformPicture(Waveform waveform);
// Writes each picture the home folder lacks; a failed write only leaves it drawn.
void WriteMissingWaveformPictures(const HomeFolder& home);
// The picture from its file in the home folder, drawn when the file cannot be read.
QPixmap WaveformPicture(const HomeFolder& home, Waveform waveform);

}  // namespace lumetra
