// The end-to-end tests' drag source: a small window that starts a real drag of text/uri-list (XDND
// under xcb) when the mouse is pressed on it and moved, as a file manager does. The URIs are made
// from the paths' raw bytes, so names that are not valid UTF-8 travel percent-encoded as they are.
// Prints a line for each step the driver waits for: "started" when the drag has begun, "taken"
// when a drop target says it would take the drop, and "accepted" or "ignored" when the drag ends.
// The drop target fetches the data only after the drag has ended here, so the program stays a few
// seconds longer to hand it over; its exit status is 0 only when the drop was taken.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QByteArray FileUri(const QByteArray& path)
{
    return "file://" + path.toPercentEncoding("/");
}

void Report(const char* step)
{
    std::puts(step);
    std::fflush(stdout);
}

class TDragSource : public QWidget
{
public:
    explicit TDragSource(QByteArray uriList)
        : uriList_(std::move(uriList))
    {
        setWindowTitle(QStringLiteral("orvex drag source"));
        resize(200, 150);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            pressedAt_ = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || started_
            || (event->position().toPoint() - pressedAt_).manhattanLength()
                < QApplication::startDragDistance())
            return;
        started_ = true;
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), uriList_);
        // On the heap, as the toolkit expects: it still serves the data once exec() has returned.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // A release before the target has answered would end the drag without a drop.
        connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
            if (action != Qt::IgnoreAction && !taken_) {
                taken_ = true;
                Report("taken");
            }
        });
        Report("started");
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        const bool accepted = action != Qt::IgnoreAction;
        Report(accepted ? "accepted" : "ignored");
        QTimer::singleShot(5000, [accepted] { QApplication::exit(accepted ? 0 : 1); });
    }

private:
    QByteArray uriList_;
    QPoint pressedAt_;
    bool started_ = false;
    bool taken_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QByteArray uriList;
    for (int i = 1; i < argc; ++i)
        uriList += FileUri(QByteArray(argv[i])) + "\r\n";
    TDragSource source(uriList);
    source.show();
    return QApplication::exec();
}
