#pragma once

#include <QString>

#include <functional>

namespace tn {

enum class MsgIcon
{
    None,
    Information,
    Warning,
    Critical,
    Question,
};

enum class MsgButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class MsgAnswer
{
    Ok,
    Cancel,
    Yes,
    No,
};

struct MsgRequest
{
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;
};

// Every message box and question of the program goes through here, so that a test can
// answer it. The window layer installs the real dialog at start-up; until then (and in
// plain tools) the question is answered with its first button.
class MsgBox
{
public:
    using Handler = std::function<MsgAnswer(const MsgRequest&)>;

    static MsgAnswer show(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                          MsgIcon icon = MsgIcon::None, const QString& title = {});
    static bool askYesNo(const QString& text, const QString& title = {});

    // Returns the previous handler.
    static Handler setHandler(Handler handler);

    // Once the program is ending the window's thread no longer shows boxes for other threads:
    // a box asked for off it is logged and answered with its last button (No, Cancel or OK),
    // and one that is waiting for the window's thread is released with that answer.
    // Boxes of the window's thread too are then logged and answered so, unshown: the press
    // whose request the end cancelled says nothing more.
    static void setProgramEnding(bool ending);
    // The same for the boxes of the window's thread while a logout waits for the press on its
    // way to unwind.
    static void setSessionEnding(bool ending);

    static QString applicationTitle();
};

} // namespace tn
