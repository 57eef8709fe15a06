// The floor of the start-up benchmark: a Qt Widgets program that shows one empty window of the
// login window's size and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    window.setFixedSize(386, 524);
    window.show();
    return QApplication::exec();
}
