// The floor of the start-up benchmark: a Qt Widgets program that shows one window of the login
// window's size holding one line of Korean text, and nothing else. The text is the floor's
// honest part: any window that shows a word of Korean makes Qt read the system's font
// configuration and find a font for it, work no login window can do without.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    window.setFixedSize(386, 524);
    QLabel text(QStringLiteral("로그인"), &window);
    text.move(20, 20);
    window.show();
    return QApplication::exec();
}
