#include "shell/program_wiring_gui.h"

#include "foundation/main_window_state.h"
#include "menu_pad/menu_select_main_window.h"
#include "shell/page_factory_gui.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_window.h"
#include "waiting_entry/registration_window.h"

namespace tn {

void wireWorkingWindows()
{
    PageFactory::setEntry(WorkPage::웨이팅,
                          PageFactory::entryFor<board::frm웨이팅>(QStringLiteral("frm웨이팅"), QStringLiteral("웨이팅리스트")));

    // "메뉴 선택" of the registration and edit window opens the touch menu pad.
    WaitingEntryWindow::setMenuPadOpener([](QWidget*) { pad::openMenuPad(); });
    board::gBoardDialogs.createRegistration = [](QWidget* parent, int mode) -> QDialog* {
        auto* window = new frm웨이팅_수기등록(parent);
        window->첫활성화 = true;
        window->인원구분 = mode;
        if (auto* board = dynamic_cast<board::frm웨이팅*>(parent))
            window->인원사용 = board->인원사용;
        return window;
    };
    // Statistics and waiting settings are pages of the main window: it knows how to make them
    // and how each is shown, so the board only asks for them.
    board::gBoardDialogs.createStatistics = [](QWidget*, const QString&) -> QDialog* {
        if (MainWindowState* main = MainWindowState::current())
            main->openWorkPage(WorkPage::통계, PageShow::Modal);
        return nullptr;
    };
    board::gBoardDialogs.showWaitingSettings = [] {
        if (MainWindowState* main = MainWindowState::current())
            main->openWorkPage(WorkPage::설정_웨이팅, PageShow::MdiChild);
    };
}

} // namespace tn
