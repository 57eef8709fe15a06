#include "shell/startup.h"

#include "foundation/log.h"
#include "foundation/message_box_gui.h"

#include <QApplication>

namespace tn {

int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TnHall"));
    installMessageBoxDialogs();
    MsgLog(QStringLiteral("Main ... 시작"));
    return 0;
}

} // namespace tn
