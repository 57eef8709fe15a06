#pragma once

// The working windows over the main window (the entry detail, the registration, the phrase
// windows, the menu pad and its dialogs, the settings dialogs, the editors and order windows):
// while one is up the user's input reaches only the window in front of them and what is over it
// (its pop-ups, its boxes), and the controls that end the program or the session, through the
// guarded wait's input filter (guarded_wait.h). Qt's window modality would hold those controls
// too. Window's thread only.

#include <QObject>

#include <functional>

namespace tn {

// A working window is up for the scope's life (runWorkingWindow holds one). A press refused on
// another window brings it to the front again (bringToFront); closeWorkingWindows() closes it
// (close).
class WorkingWindowScope
{
public:
    WorkingWindowScope(QObject* window, std::function<void()> bringToFront, std::function<void()> close);
    ~WorkingWindowScope();
    WorkingWindowScope(const WorkingWindowScope&) = delete;
    WorkingWindowScope& operator=(const WorkingWindowScope&) = delete;
};

// The working window in front, or null when none is up.
QObject* frontWorkingWindow();

// Closes every working window, the one in front first.
void closeWorkingWindows();

// Runs action through runAfterPress (one for every (context, key)) once no working window is up
// and their openers have gone on; at once (through runAfterPress) when none is up.
void runWhenWorkingWindowsClosed(QObject* context, const void* key, std::function<void()> action);

} // namespace tn
