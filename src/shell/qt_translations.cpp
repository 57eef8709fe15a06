#include "shell/qt_translations.h"

#include "foundation/log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tn {

bool installQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    // The interface is Korean whatever language the computer is set to: month and weekday
    // names, dates and numbers of every widget made from here on, and Qt's own texts.
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    QLocale::setDefault(korean);
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(korean, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        MsgLog(QStringLiteral("Qt 번역 파일(qtbase_ko.qm)이 없어 단추 글자가 영어로 나옵니다: ") + folder);
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace tn
