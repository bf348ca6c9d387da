// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's style: the platform's own, except for the icon of the menu bar's overflow
// button, which is drawn when that button first shows. Qt's stock icon is an image file,
// and reading it at start loads and probes every image-format plugin (about a millisecond
// and a few hundred kilobytes) for a button that only appears when the menus do not fit.
#pragma once

#include <QProxyStyle>

namespace lumetra {

class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace lumetra
