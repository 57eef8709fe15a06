#pragma once

#include "foundation/ui/main_window_state.h"

#include <QString>

#include <functional>
#include <type_traits>

class QWidget;

namespace tn {

class ShopSession;

// How the main window makes one working page: a window of its own folder, created once for an
// MDI child (it stays loaded) or for each showing of a modal dialog, handed the signed-in shop's
// session (which outlives it: the logout closes the pages first). prepare runs before every
// showing and sets the window's inputs, its first activation above all.
struct PageEntry
{
    QString className; // the window's name, also its objectName
    QString caption;
    std::function<QWidget*(QWidget* parent, ShopSession& session)> create;
    std::function<void(QWidget* page)> prepare;
};

// Page id -> how to make it. The program sets every page's entry at start-up
// (wireWorkingWindows); a page without one opens nothing.
class PageFactory
{
public:
    static PageEntry entry(WorkPage page);
    static void setEntry(WorkPage page, PageEntry entry);

    // The usual entry of a window class W made as W(session, parent) whose first activation the
    // opener arms; extra runs after that (the statistics' 통계구분, for instance).
    template <typename W>
    static PageEntry entryFor(const QString& className, const QString& caption,
                              std::function<void(W*)> extra = {})
    {
        PageEntry result;
        result.className = className;
        result.caption = caption;
        // The extra runs on the new page as well: it may name what the page shows when it is
        // first shown (the main window takes the first activation once the page is in front).
        if constexpr (std::is_constructible_v<W, ShopSession&, QWidget*>)
            result.create = [extra](QWidget* parent, ShopSession& session) -> QWidget* {
                auto* window = new W(session, parent);
                if (extra)
                    extra(window);
                return window;
            };
        result.prepare = [extra](QWidget* page) {
            auto* window = static_cast<W*>(page);
            window->armFirstActivation();
            if (extra)
                extra(window);
        };
        return result;
    }
};

} // namespace tn
