// lblFakeToolBar(i): a clickable label of the main window's tool row. While the mouse
// button is held on it its background is the window colour; a click runs its command.
#pragma once

#include <QLabel>

namespace lumetra {

class ToolLabel : public QLabel {
    Q_OBJECT
public:
    ToolLabel(int index, const QString& caption, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lumetra
