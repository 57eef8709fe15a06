#include "shell/program_wiring_gui.h"

#include "foundation/main_window_state.h"
#include "shell/page_factory_gui.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_window.h"
#include "waiting_entry/registration_window.h"
#include "waiting_settings/approval_list_window.h"
#include "waiting_settings/message_history_window.h"
#include "waiting_settings/waiting_settings_window.h"

#include <QTimer>

namespace tn {

void wireWorkingWindows()
{
    PageFactory::setEntry(WorkPage::웨이팅,
                          PageFactory::entryFor<board::frm웨이팅>(QStringLiteral("frm웨이팅"), QStringLiteral("웨이팅리스트")));

    // A page that is already in front gets no new activation when its button is pressed again:
    // the flag set by the opener is then taken up once the events of the showing have run.
    PageFactory::setEntry(WorkPage::설정_웨이팅,
                          PageFactory::entryFor<frm설정_웨이팅>(QStringLiteral("frm설정_웨이팅"), QStringLiteral("웨이팅설정"),
                                                          [](frm설정_웨이팅* page) {
                                                              QTimer::singleShot(0, page, [page] { page->Form_Activate(); });
                                                          }));

    PageFactory::setEntry(WorkPage::승인리스트, PageFactory::entryFor<frmVlm관리자용앱_승인리스트>(
                                                 QStringLiteral("frmVlm관리자용앱_승인리스트"), QStringLiteral("사용자인증")));
    PageFactory::setEntry(WorkPage::문자내역,
                          PageFactory::entryFor<frmVlm문자내역>(QStringLiteral("frmVlm문자내역"), QStringLiteral("문자내역")));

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
