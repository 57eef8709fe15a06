#include "shell/login_entry.h"
#include "shell/startup.h"

#include "foundation/message_box_gui.h"

#include <QApplication>

namespace tn {

int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TnHall"));
    installMessageBoxDialogs();
    return Main(QCoreApplication::arguments(), openLoginWindow);
}

} // namespace tn
