#pragma once

#include "waiting_settings/message_history.h"
#include "waiting_settings/settings_dialog_gui.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace tn {

class ShopSession;
class WaitPicture;

class Grid;

// frmVlm문자내역: the messages the service sent for the shop, for all dates or a period, thirty
// to a page. A search rebuilds the page list; choosing a page loads it for the last search's
// period, whatever the period controls show meanwhile.
class frmVlm문자내역 : public settings::RoundedDialog
{
public:
    explicit frmVlm문자내역(ShopSession& session, QWidget* parent = nullptr);
    ~frmVlm문자내역() override;

    void Form_Activate() override;
    // page 0: a new search with the period controls as they stand; else that page (1-based).
    void Load_문자내역(int page);
    // Shows one page: the page list on a new search, the grid newest first.
    void Disp_문자내역(const settings::MessagePage& page, bool newSearch);
    void CMD_Click(int index);
    void chk전체_Click();
    void cob페이지_Click();

private:
    ShopSession& m_session;
    std::array<QDateEdit*, 2> 기간{};
    QCheckBox* chk전체 = nullptr;
    QPushButton* CMD0 = nullptr;
    QComboBox* cob페이지 = nullptr;
    Grid* SPR = nullptr;
    WaitPicture* picWait = nullptr;

    void Func_ReadSkin();

    bool 페이지채우는중 = false;
    settings::HistoryPeriod m_lastPeriod{QStringLiteral("all"), QStringLiteral("all")};
};

} // namespace tn
