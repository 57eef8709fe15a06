/*
 * Asks the user something through one replaceable handler. show() packs its arguments into a
 * request and hands it to the function that handler() keeps; until setHandler() puts another
 * there, firstButton answers by itself without waiting for anyone.
 */
#include "foundation/ui/message_box.h"

#include "foundation/program_name.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace tn {

namespace {
MsgAnswer firstButton(const MsgRequest& request)
{
    std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
    switch (request.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    }
    return MsgAnswer::Ok;
}

MsgBox::Handler& handler()
{
    static MsgBox::Handler current = firstButton;
    return current;
}
} // namespace

MsgAnswer MsgBox::show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    MsgRequest request {text, buttons, icon, title.isEmpty() ? applicationTitle() : title};
    // A box asked for by work off the window's thread is shown by the window's thread, which
    // stays live while such work runs.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        MsgAnswer answer = MsgAnswer::Ok;
        // Blocks until the lambda has run, so its references to answer and request stay valid. On
        // the application's own thread this connection would deadlock, hence the thread test.
        QMetaObject::invokeMethod(app, [&] { answer = handler()(request); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return handler()(request);
}

bool MsgBox::askYesNo(const QString& text, const QString& title)
{
    return show(text, MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes;
}

MsgBox::Handler MsgBox::setHandler(Handler newHandler)
{
    Handler previous = handler();
    // An empty handler brings firstButton back, so show() still has something to call.
    handler() = newHandler ? std::move(newHandler) : Handler(firstButton);
    return previous;
}

QString MsgBox::applicationTitle()
{
    return programName();
}

} // namespace tn
