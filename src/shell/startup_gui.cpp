#include "shell/login_background.h"
#include "shell/login_entry.h"
#include "shell/qt_translations.h"
#include "shell/startup.h"

#include "foundation/ui/message_box_gui.h"

#include <QApplication>
#include <QFont>

#include <fontconfig/fontconfig.h>
#include <thread>

namespace tn {

namespace {
// The windows name the fonts of the shop's Windows computers; the ones Debian lacks fall back
// to Nanum Gothic here, and only here.
void installFontFallbacks()
{
    const QString gothic = QStringLiteral("NanumGothic");
    for (const char* name : {"나눔고딕", "Mapo당인리발전소", "여기어때 잘난체", "굴림", "굴림체", "맑은 고딕"})
        QFont::insertSubstitution(QString::fromUtf8(name), gothic);
    QFont::insertSubstitution(QStringLiteral("나눔고딕 ExtraBold"), QStringLiteral("NanumGothicExtraBold"));
    QFont font(gothic);
    font.setPointSize(9);
    QApplication::setFont(font);
}
} // namespace

int runProgram(int argc, char** argv)
{
    // Reading the system's font configuration is the largest part of making the login window;
    // it runs while the application connects to the display and loads its plugins, so that the
    // first text laid out finds it read. (fontconfig lets any thread be the one that reads it.)
    std::jthread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    // The login window's background, the largest picture of its first paint, is decoded
    // meanwhile as well.
    startLoginBackgroundEarly();
    QApplication::setApplicationName(QStringLiteral("TnHall"));
    installQtTranslations();
    installMessageBoxDialogs();
    installFontFallbacks();
    return Main(QCoreApplication::arguments(), openLoginWindow);
}

} // namespace tn
