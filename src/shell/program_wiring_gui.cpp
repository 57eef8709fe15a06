#include "shell/program_wiring_gui.h"

#include "coupons/points_coupons_window.h"
#include "foundation/guarded_wait.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/main_window_state.h"
#include "menu_catalogue/catalogue_dialogs.h"
#include "menu_catalogue/catalogue_window.h"
#include "menu_pad/menu_select_main_window.h"
#include "menu_structure/category_editor_dialog.h"
#include "menu_structure/option_editor_dialog.h"
#include "menu_structure/order_dialog.h"
#include "shell/page_factory_gui.h"
#include "shell/patch/auto_upgrade.h"
#include "shell/patch/patch_download_window.h"
#include "statistics/statistics_window.h"
#include "waiting_board/board_dialogs.h"
#include "waiting_board/board_window.h"
#include "waiting_entry/detail/entry_detail_window.h"
#include "waiting_entry/phrases/phrase_picker_window.h"
#include "waiting_entry/registration_window.h"
#include "waiting_settings/approvals/approval_list_window.h"
#include "waiting_settings/category_printers_gui.h"
#include "waiting_settings/message_history_window.h"
#include "waiting_settings/waiting_settings_window.h"

#include <QTimer>

namespace tn {

namespace {

// A page that is already in front gets no new activation when its button is pressed again:
// the flag set by the opener is then taken up once the events of the showing have run.
template <typename W>
PageEntry activatedAtEveryShowing(const QString& className, const QString& caption)
{
    return PageFactory::entryFor<W>(className, caption, [](W* page) {
        postAfterPress(page, [page] { page->Form_Activate(); });
    });
}

// Every page the entry creates gets the windows it opens, as the program makes them.
template <typename W, typename Dialogs>
PageEntry givingDialogs(PageEntry entry, Dialogs (*dialogs)())
{
    entry.create = [create = entry.create, dialogs](QWidget* parent, ShopSession& session) -> QWidget* {
        QWidget* page = create(parent, session);
        static_cast<W*>(page)->setDialogs(dialogs());
        return page;
    };
    return entry;
}

} // namespace

void wireWorkingWindows()
{
    setPatchDownloadOpener(&openPatchDownloadWindow);
    // Every press of top button 0 repeats the board's first activation, and only this loads the
    // board: it runs once the page is up (a new page is made, then shown, then prepared).
    PageFactory::setEntry(WorkPage::웨이팅,
                          givingDialogs<board::frm웨이팅>(
                              PageFactory::entryFor<board::frm웨이팅>(
                                  QStringLiteral("frm웨이팅"), QStringLiteral("웨이팅리스트"),
                                  [](board::frm웨이팅* window) {
                                      if (window->isVisible())
                                          postAfterPress(window, [window] { window->Form_Activate(); });
                                  }),
                              &boardDialogs));

    PageFactory::setEntry(WorkPage::설정_웨이팅,
                          activatedAtEveryShowing<frm설정_웨이팅>(QStringLiteral("frm설정_웨이팅"), QStringLiteral("웨이팅설정")));
    PageFactory::setEntry(WorkPage::메뉴설정,
                          givingDialogs<catalogue::frm메뉴설정>(
                              activatedAtEveryShowing<catalogue::frm메뉴설정>(QStringLiteral("frm메뉴설정"),
                                                                            QStringLiteral("상품설정")),
                              &catalogueDialogs));

    // Every opener asks for the waiting statistics; a page already in front takes its flag up
    // once the events of the showing have run.
    PageFactory::setEntry(WorkPage::통계, PageFactory::entryFor<statistics::frm통계>(
                                             QStringLiteral("frm통계"), QStringLiteral("웨이팅통계"),
                                             [](statistics::frm통계* page) {
                                                 page->setStatisticsKind(QStringLiteral("웨이팅"));
                                                 if (page->isVisible())
                                                     postAfterPress(page, [page] { page->Form_Activate(); });
                                             }));
    PageFactory::setEntry(WorkPage::포인트쿠폰, activatedAtEveryShowing<coupons::frm포인트쿠폰>(
                                                   QStringLiteral("frm포인트쿠폰"), QStringLiteral("쿠폰설정")));

    // "메뉴 선택" of the registration and edit window opens the touch menu pad.
    WaitingEntryWindow::setMenuPadOpener(&pad::openMenuPad);
    PageFactory::setEntry(WorkPage::승인리스트, PageFactory::entryFor<frmVlm관리자용앱_승인리스트>(
                                                 QStringLiteral("frmVlm관리자용앱_승인리스트"), QStringLiteral("사용자인증")));
    PageFactory::setEntry(WorkPage::문자내역,
                          PageFactory::entryFor<frmVlm문자내역>(QStringLiteral("frmVlm문자내역"), QStringLiteral("문자내역")));

    // The waiting settings' "상용구 설정" opens the canned phrase picker, which writes into no entry.
    frm설정_웨이팅::setCommentOpener(openSettingsPhrasePicker);
}

catalogue::CatalogueDialogs catalogueDialogs()
{
    catalogue::CatalogueDialogs dialogs;
    dialogs.setCategoryPrinters = [](QWidget* page, ShopSession& session, const QString& categoryNumber,
                                     const QString& categoryName, const std::array<QString, 3>& printers) {
        return settings::대분류프린터_설정(page, session.login(), categoryNumber, categoryName, printers);
    };
    // The option group editor's result goes into the values the page hands it as it closes;
    // the page reads them once the editor is gone.
    dialogs.createOptionEditor = [](QWidget* parent, catalogue::OptionEditorValues& values) -> QDialog* {
        auto* editor = new structure::frm메뉴설정_옵션메뉴(values.옵션그룹, parent);
        editor->armFirstActivation();
        QObject::connect(editor, &QDialog::finished, editor, [editor, &values] {
            const auto& applied = editor->appliedGroups();
            if (applied)
                values.옵션그룹 = *applied;
            values.옵션결과 = applied ? 1 : 0;
        });
        return editor;
    };
    dialogs.createCategoryEditor = [](QWidget* parent, ShopSession& session) -> QDialog* {
        auto* editor = new structure::frm메뉴설정_대분류(session, parent);
        editor->armFirstActivation();
        return editor;
    };
    dialogs.createItemOrder = [](QWidget* parent, ShopSession& session, const QString& category) -> QDialog* {
        auto* order = new structure::OrderDialog(session, structure::OrderKind::Items, parent);
        order->armFirstActivation();
        order->setCategory(category);
        return order;
    };
    return dialogs;
}

board::BoardDialogs boardDialogs()
{
    board::BoardDialogs dialogs;
    dialogs.createRegistration = [](ShopSession& session, QWidget* parent, const board::PartySizeUse& party) -> QDialog* {
        auto* window = new frm웨이팅_수기등록(session, parent);
        window->armFirstActivation();
        window->setPersonCountMode(party.인원구분);
        window->setPartySizeUse(party.인원사용);
        return window;
    };
    // A fresh detail window for every opening, with the board's party-size use and mode.
    dialogs.createDetail = [](ShopSession& session, QWidget* parent, const board::PartySizeUse& party, int number,
                              const QString& title) -> QDialog* {
        auto* window = new frm웨이팅_수정(session, parent);
        window->armFirstActivation();
        window->setWaitingNumber(number);
        window->setTitleText(title);
        window->setPartySizeUse(party.인원사용);
        window->setPersonCountMode(party.인원구분);
        return window;
    };
    // Statistics and waiting settings are pages of the main window: it knows how to make them
    // and how each is shown, so the board only asks for them and does not wait.
    dialogs.createStatistics = [](QWidget*, const QString&) -> QDialog* {
        if (MainWindowState* main = MainWindowState::current())
            main->openWorkPage(WorkPage::통계, PageShow::MdiChild);
        return nullptr;
    };
    dialogs.showWaitingSettings = [] {
        if (MainWindowState* main = MainWindowState::current())
            main->openWorkPage(WorkPage::설정_웨이팅, PageShow::MdiChild);
    };
    return dialogs;
}

} // namespace tn
