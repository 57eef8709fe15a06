// The floor of the start-up benchmark: a Qt Widgets program with the program's application font
// that shows one window of the login window's size holding what every login window holds, the
// two line boxes (in the boxes' font) and the two check boxes with their captions, and nothing
// else. Their Korean texts make Qt read the system's font configuration and find the fonts,
// work no login window can do without.
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    QApplication::setFont(font);
    QWidget window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    window.setFixedSize(386, 524);
    const QFont boxFont(QStringLiteral("NanumGothicExtraBold"), 14);
    QLineEdit id(&window);
    id.setGeometry(76, 213, 267, 38);
    id.setFont(boxFont);
    QLineEdit password(&window);
    password.setGeometry(76, 289, 267, 38);
    password.setFont(boxFont);
    password.setEchoMode(QLineEdit::Password);
    QCheckBox remember(QStringLiteral("아이디 저장"), &window);
    remember.setGeometry(77, 357, 110, 29);
    QCheckBox automatic(QStringLiteral("자동 로그인"), &window);
    automatic.setGeometry(190, 357, 110, 29);
    window.show();
    return QApplication::exec();
}
