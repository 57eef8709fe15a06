#include "shell/login_background.h"
#include "shell/login_entry.h"
#include "shell/qt_translations.h"
#include "shell/startup.h"
#include "shell/upgrade_wait_window.h"

#include "foundation/settings/secrets.h"
#include "foundation/ui/message_box_gui.h"
#include "foundation/ui/page_style_gui.h"
#include "foundation/ui/screen_fit_gui.h"

#include <QApplication>
#include <QFont>

#include <fontconfig/fontconfig.h>
#include <latch>
#include <thread>

namespace tn {

namespace {
const QString kGothic = QStringLiteral("NanumGothic");

// The program's own font.
QFont programFont()
{
    QFont font(kGothic);
    font.setPointSize(9);
    return font;
}

// The windows name the fonts of the shop's Windows computers; the ones Debian lacks fall back
// to Nanum Gothic here, and only here.
void installFontFallbacks()
{
    for (const char* name : {"나눔고딕", "Mapo당인리발전소", "여기어때 잘난체", "굴림", "굴림체", "맑은 고딕"})
        QFont::insertSubstitution(QString::fromUtf8(name), kGothic);
    QFont::insertSubstitution(QStringLiteral("나눔고딕 ExtraBold"), QStringLiteral("NanumGothicExtraBold"));
    QApplication::setFont(programFont());
}
} // namespace

int runProgram(int argc, char** argv)
{
    // Before anything is read: the password lives in this memory while the shop is signed in.
    keepMemoryFromDumps();
    // Reading the system's font configuration is the largest part of making the login window;
    // it runs while the application connects to the display and loads its plugins, so that the
    // first text laid out finds it read. (fontconfig lets any thread be the one that reads it,
    // but two threads that ask for it while it is being read each read the whole of it: nothing
    // asks for a font before it is read.)
    std::latch configurationRead(1);
    std::jthread fontConfiguration([&configurationRead] {
        FcInit();
        configurationRead.count_down();
    });
    QApplication app(argc, argv);
    // Before the first window: a screen too small for the page at its scale shows every window
    // smaller, whole on the screen less its panels.
    fitPagesToScreen();
    // Frames whole at that scale, whatever it is.
    QApplication::setStyle(new PageStyle);
    // The login window's background, the largest picture of its first paint, is decoded
    // meanwhile as well.
    startLoginBackgroundEarly();
    installFontFallbacks();
    QApplication::setApplicationName(QStringLiteral("TnHall"));
    installQtTranslations();
    installMessageBoxDialogs();
    setUpgradeWaitWindow([]() -> std::unique_ptr<QObject> {
        auto window = std::make_unique<UpgradeWaitWindow>();
        window->show();
        return window;
    });
    // Qt reads its font database, and a font's fallbacks, at the first text laid out with it,
    // on the thread that lays it out: the login window's boxes are the first. No helper looks
    // the program's font up beforehand: the skinned login window draws no text in it, and the
    // look-up would cost the start processor time for the windows after the login.
    configurationRead.wait();
    return Main(QCoreApplication::arguments(), openLoginWindow);
}

} // namespace tn
