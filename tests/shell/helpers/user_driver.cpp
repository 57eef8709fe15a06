// Loaded into the real program (LD_PRELOAD) by the tests that run it as a child: it plays the
// user who presses the statistics button, agrees, and ends the program while the history is
// prepared, answering every box as it comes (Yes, else OK). It presses only what a user sees and
// notes what it did, with the time, in the file TNHALL_DRIVE_LOG.
//   TNHALL_DRIVE_CLOSE_AFTER_MS: how long the wait picture is up before "종료" is pressed.
//   TNHALL_DRIVE_CLOSE_WHEN: a file; when set, the scenarios below press "종료" once it exists
//   (the test makes it when what it waits for has happened) instead of after a time.
//   TNHALL_DRIVE_SCENARIO: "idle" presses "종료" that long after the board is up, with nothing
//   pressed; "settings" presses "웨이팅설정" and "종료" that long after, while its first loads
//   may still be on their way. Unset: the statistics as above.
//   TNHALL_DRIVE_LOGIN: "id:password" typed into the login window when it shows (a walk by hand
//   under Xvfb; the tests sign in by the remembered login).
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
    WaitToEnd,
    Done,
};

Step g_step = Step::WaitForBoard;
QElapsedTimer g_pictureUp;
// Since the last press of the statistics button: a press made while the window waits for a
// request is refused, and the user presses again when nothing came of it.
QElapsedTimer g_pressed;
bool g_boxCame = false;
QElapsedTimer g_sinceStep;

int closeAfterMs()
{
    return qEnvironmentVariableIntValue("TNHALL_DRIVE_CLOSE_AFTER_MS");
}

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

// Presses "종료" of the bottom bar, when it can be pressed.
void pressTerminate(QWidget* main)
{
    auto* terminate = main->findChild<QLabel*>(QStringLiteral("lblTerminate"));
    if (!pressable(terminate))
        return;
    g_step = Step::Done;
    note(QStringLiteral("press lblTerminate"));
    pressLater(terminate);
}
QPointer<QMessageBox> g_answered;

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
    static bool typed = false;
    if (const QString login = qEnvironmentVariable("TNHALL_DRIVE_LOGIN"); !typed && !login.isEmpty()) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QStringLiteral("frmLogin") || !window->isVisible())
                continue;
            auto* id = window->findChild<QWidget*>(QStringLiteral("ID"));
            auto* password = window->findChild<QWidget*>(QStringLiteral("PW"));
            auto* button = window->findChild<QWidget*>(QStringLiteral("lblLogin"));
            if (!pressable(id) || !pressable(password) || !pressable(button))
                continue;
            // A desktop without a window manager activates no window by itself.
            if (!button->isEnabled()) {
                window->activateWindow();
                continue;
            }
            typed = true;
            note(QStringLiteral("login"));
            QTest::mouseClick(id, Qt::LeftButton);
            QTest::keyClicks(id, login.section(QLatin1Char(':'), 0, 0));
            QTest::mouseClick(password, Qt::LeftButton);
            QTest::keyClicks(password, login.section(QLatin1Char(':'), 1));
            pressLater(button);
            return;
        }
    }
    QWidget* main = mainWindow();
    if (!main || QApplication::activeModalWidget())
        return;
    switch (g_step) {
    case Step::WaitForBoard:
        if (main->findChild<QWidget*>(QStringLiteral("frm웨이팅"))) {
            const QString scenario = qEnvironmentVariable("TNHALL_DRIVE_SCENARIO");
            if (scenario == QStringLiteral("idle")) {
                note(QStringLiteral("board up"));
                g_step = Step::WaitToEnd;
                g_sinceStep.start();
                return;
            }
            if (scenario == QStringLiteral("settings")) {
                auto* settings = main->findChild<QPushButton*>(QStringLiteral("TopCMD_1"));
                if (!pressable(settings))
                    return;
                note(QStringLiteral("press TopCMD_1"));
                g_step = Step::WaitToEnd;
                g_sinceStep.start();
                pressLater(settings);
                return;
            }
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
        if (g_pictureUp.elapsed() < closeAfterMs())
            return;
        pressTerminate(main);
        return;
    }
    case Step::WaitToEnd:
        // A press made while the window waited for a request was refused: pressed again.
        if (qEnvironmentVariable("TNHALL_DRIVE_SCENARIO") == QStringLiteral("settings")
            && !main->findChild<QWidget*>(QStringLiteral("frm설정_웨이팅")) && g_sinceStep.elapsed() > 1000) {
            if (auto* settings = main->findChild<QPushButton*>(QStringLiteral("TopCMD_1")); pressable(settings)) {
                note(QStringLiteral("press TopCMD_1 again"));
                g_sinceStep.start();
                pressLater(settings);
            }
            return;
        }
        if (const QString when = qEnvironmentVariable("TNHALL_DRIVE_CLOSE_WHEN"); !when.isEmpty()) {
            if (QFile::exists(when))
                pressTerminate(main);
            return;
        }
        if (g_sinceStep.elapsed() >= closeAfterMs())
            pressTerminate(main);
        return;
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
