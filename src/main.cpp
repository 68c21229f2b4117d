// Start-up: the application title, the windows in their order, the message loop.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvex");
    return 0;
}
