#include "foundation/message_box.h"

#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/program_name.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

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

MsgAnswer lastButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    }
    return MsgAnswer::Ok;
}

// A box another thread waits for; answered by the window's thread or released at the end.
struct WaitingBox
{
    MsgRequest request;
    bool answered = false;
    MsgAnswer answer = MsgAnswer::Ok;
    std::condition_variable done;
};

struct OffThreadBoxes
{
    std::mutex guard;
    bool ending = false;
    bool sessionEnding = false; // the window's thread only
    std::vector<std::shared_ptr<WaitingBox>> waiting;
};

OffThreadBoxes& offThread()
{
    static OffThreadBoxes boxes;
    return boxes;
}

void logUnshown(const MsgRequest& request)
{
    MsgLog(QStringLiteral("MsgBox ... 종료 중이라 표시하지 않음: ") + request.text);
}

// Asks the window's thread to show the box and waits for its answer, unless the program ends
// first: the window's thread then may never come back to its events.
MsgAnswer showFromOtherThread(QCoreApplication* app, const MsgRequest& request)
{
    OffThreadBoxes& boxes = offThread();
    auto box = std::make_shared<WaitingBox>();
    box->request = request;
    bool queued = false;
    {
        const std::lock_guard<std::mutex> lock(boxes.guard);
        if (!boxes.ending) {
            boxes.waiting.push_back(box);
            queued = true;
        }
    }
    if (!queued) {
        logUnshown(request);
        return lastButton(request.buttons);
    }
    QMetaObject::invokeMethod(
        app,
        [box] {
            {
                const std::lock_guard<std::mutex> lock(offThread().guard);
                if (box->answered)
                    return;
            }
            const BoxScope up;
            const MsgAnswer answer = handler()(box->request);
            const std::lock_guard<std::mutex> lock(offThread().guard);
            if (!box->answered) {
                box->answered = true;
                box->answer = answer;
            }
            box->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(boxes.guard);
    box->done.wait(lock, [&] { return box->answered; });
    std::erase(boxes.waiting, box);
    return box->answer;
}
} // namespace

MsgAnswer MsgBox::show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    MsgRequest request {text, buttons, icon, title.isEmpty() ? applicationTitle() : title};
    // A box asked for by work off the window's thread is shown by the window's thread, which
    // stays live while such work runs.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return showFromOtherThread(app, request);
    // Once the program or the session was asked to end, what a press still had to say (its
    // request was cancelled) is no longer anybody's business.
    bool ending = false;
    {
        const std::lock_guard<std::mutex> lock(offThread().guard);
        ending = offThread().ending || offThread().sessionEnding;
    }
    if (ending) {
        logUnshown(request);
        return lastButton(request.buttons);
    }
    const BoxScope up;
    return handler()(request);
}

bool MsgBox::askYesNo(const QString& text, const QString& title)
{
    return show(text, MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes;
}

MsgBox::Handler MsgBox::setHandler(Handler newHandler)
{
    Handler previous = handler();
    handler() = newHandler ? std::move(newHandler) : Handler(firstButton);
    return previous;
}

void MsgBox::setProgramEnding(bool ending)
{
    OffThreadBoxes& boxes = offThread();
    std::vector<std::shared_ptr<WaitingBox>> released;
    {
        const std::lock_guard<std::mutex> lock(boxes.guard);
        boxes.ending = ending;
        if (!ending)
            return;
        for (const std::shared_ptr<WaitingBox>& box : boxes.waiting) {
            if (box->answered)
                continue;
            box->answered = true;
            box->answer = lastButton(box->request.buttons);
            box->done.notify_all();
            released.push_back(box);
        }
    }
    for (const std::shared_ptr<WaitingBox>& box : released)
        logUnshown(box->request);
}

void MsgBox::setSessionEnding(bool ending)
{
    const std::lock_guard<std::mutex> lock(offThread().guard);
    offThread().sessionEnding = ending;
}

QString MsgBox::applicationTitle()
{
    return programName();
}

} // namespace tn
