// The floor of the ending benchmark: a Qt Widgets program that shows one window of the main
// window's size and quits 1 s later, noting the moment it was asked to quit, as the ending's
// driver notes its "예", in the file TNHALL_DRIVE_LOG.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(1000, &app, [] {
        QFile log(qEnvironmentVariable("TNHALL_DRIVE_LOG"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + " box 종료 하시겠습니까?\n");
        log.close();
        QApplication::quit();
    });
    return QApplication::exec();
}
