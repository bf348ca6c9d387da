// SPDX-License-Identifier: GPL-3.0-or-later
// A frame that opens over the main window's panels, as a small dialog inside the window
// would: opaque, raised above its siblings, holding the keyboard focus as it opens, as large
// as its contents need and kept inside the window, which cannot be made smaller than the
// open frames need.
#pragma once

#include <QFrame>
#include <QPoint>

namespace lumetra {

class OverlayPanel : public QFrame {
    Q_OBJECT
public:
    explicit OverlayPanel(QWidget* parent);

protected:
    // Shows the frame at its contents' size at `at` in its parent, or as near as it fits.
    void showOver(QPoint at);
    // Shows the frame over the whole of its parent, following the parent's size.
    void showFilling();
    // A frame that opens or closes part of itself grows or shrinks with it.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While the frame itself holds the focus, Tab goes to its first field, Shift+Tab to its last.
    bool focusNextPrevChild(bool next) override;

private:
    void present();
    QSize need() const;
    void fit();
    void place();
    void holdRoom();

    QPoint wanted_;
    bool filling_ = false;
};

}  // namespace lumetra
