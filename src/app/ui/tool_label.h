// lblFakeToolBar(i): a clickable caption in a raised panel, one of the main window's tool row.
// While the mouse button is held on it its background is the window's field colour; a click,
// or Space or Enter while it has the keyboard focus, runs its command.
//
// It paints its caption itself rather than being a QLabel: a label that takes the keyboard
// focus keeps a text document for selecting its text, and the tools take the focus.
#pragma once

#include <QFrame>
#include <QString>

namespace lumetra {

class ToolLabel : public QFrame {
    Q_OBJECT
public:
    ToolLabel(int index, const QString& caption, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setPressed(bool pressed);

    QString text_;
    bool pressed_ = false;
};

}  // namespace lumetra
