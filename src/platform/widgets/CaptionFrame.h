#pragma once

#include <QWidget>

class QToolButton;

// The program's own frame for windows the user must not minimise or maximise: a border of one
// pixel and a caption strip showing the window's title, with no buttons or with a close box
// alone. Window managers (openbox among them) put their buttons on every title bar they draw,
// whatever the window asks for, so such a window goes without the window manager's decoration.
// Dragging the caption moves the window.
class TCaptionFrame : public QWidget
{
    Q_OBJECT

public:
    enum class TBoxes {
        None,
        Close, // a close box at the caption's right end: it closes the window as the desktop would
    };

    // Frames `window` (a top-level window) and returns its client area of `clientSize`, the parent
    // for the window's controls; the window takes the size of frame and client together.
    static QWidget* Install(QWidget& window, QSize clientSize, TBoxes boxes = TBoxes::None);
    // Gives a framed window's client area another size; the window takes frame and client again.
    static void SetClientSize(QWidget& window, QSize clientSize);

    static constexpr int BorderWidth = 1;

    int CaptionHeight() const;
    QString CaptionText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    explicit TCaptionFrame(QWidget& window);

    QWidget& window_;
    QToolButton* closeBox_ = nullptr;
    // Where the caption was grabbed, while the window is moved by the program itself.
    QPoint grabbedAt_;
    bool movingByHand_ = false;
};
