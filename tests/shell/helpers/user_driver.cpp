// Loaded into the real program (LD_PRELOAD) by the tests that run it as a child: it plays the
// user who presses the statistics button, agrees, and ends the program while the history is
// prepared, answering every box as it comes (Yes, else OK). It presses only what a user sees and
// notes what it did, with the time, in the file TNHALL_DRIVE_LOG.
//   TNHALL_DRIVE_CLOSE_AFTER_MS: how long the wait picture is up before "종료" is pressed.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

enum class Step
{
    WaitForBoard,
    WaitForPicture,
    Done,
};

Step g_step = Step::WaitForBoard;
QElapsedTimer g_pictureUp;
// Since the last press of the statistics button: a press made while the window waits for a
// request is refused, and the user presses again when nothing came of it.
QElapsedTimer g_pressed;
bool g_boxCame = false;
QPointer<QMessageBox> g_answered;

void note(const QString& text)
{
    QFile file(qEnvironmentVariable("TNHALL_DRIVE_LOG"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + text.toUtf8() + '\n');
}

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("frmMainMDI") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A control a user can press: shown, inside its window.
bool pressable(QWidget* widget)
{
    return widget && widget->isVisible()
        && widget->window()->rect().contains(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
}

// Pressed from a timer of its own: a press may open a box, whose loop must still see the ticks
// (a timer is never run again inside its own timeout).
void pressLater(QWidget* widget)
{
    QTimer::singleShot(0, widget, [widget] { QTest::mouseClick(widget, Qt::LeftButton); });
}

void tick()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (box == g_answered)
            return;
        QAbstractButton* answer = box->button(QMessageBox::Yes);
        if (!answer)
            answer = box->button(QMessageBox::Ok);
        if (!answer || !answer->isVisible())
            return;
        note(QStringLiteral("box ") + box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        g_boxCame = true;
        g_answered = box;
        QTimer::singleShot(0, answer, &QAbstractButton::click);
        return;
    }
    QWidget* main = mainWindow();
    if (!main || QApplication::activeModalWidget())
        return;
    switch (g_step) {
    case Step::WaitForBoard:
        if (main->findChild<QWidget*>(QStringLiteral("frm웨이팅"))) {
            auto* button = main->findChild<QPushButton*>(QStringLiteral("TopCMD_4"));
            if (!pressable(button))
                return;
            g_step = Step::WaitForPicture;
            note(QStringLiteral("press TopCMD_4"));
            g_pressed.start();
            pressLater(button);
        }
        return;
    case Step::WaitForPicture: {
        auto* picture = main->findChild<QWidget*>(QStringLiteral("picWait"));
        if (!picture || !picture->isVisible()) {
            if (!g_boxCame && g_pressed.elapsed() > 2000) {
                auto* button = main->findChild<QPushButton*>(QStringLiteral("TopCMD_4"));
                if (pressable(button)) {
                    note(QStringLiteral("press TopCMD_4 again"));
                    g_pressed.start();
                    pressLater(button);
                }
            }
            return;
        }
        if (!g_pictureUp.isValid()) {
            note(QStringLiteral("wait picture"));
            g_pictureUp.start();
        }
        if (g_pictureUp.elapsed() < qEnvironmentVariableIntValue("TNHALL_DRIVE_CLOSE_AFTER_MS"))
            return;
        auto* terminate = main->findChild<QLabel*>(QStringLiteral("lblTerminate"));
        if (!pressable(terminate))
            return;
        g_step = Step::Done;
        note(QStringLiteral("press lblTerminate"));
        pressLater(terminate);
        return;
    }
    case Step::Done:
        return;
    }
}

void startDriving()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, &tick);
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
