#pragma once

#include "waiting_settings/settings_dialog_gui.h"

class QLabel;

namespace tn {

class ShopSession;
class WaitPicture;

class Grid;

// frmVlm관리자용앱_승인리스트: the staff devices that ask for access. "→" opens one request in
// the approval dialog over a darkened picture of the list, which reloads after it closes.
class frmVlm관리자용앱_승인리스트 : public settings::RoundedDialog
{
public:
    explicit frmVlm관리자용앱_승인리스트(ShopSession& session, QWidget* parent = nullptr);
    ~frmVlm관리자용앱_승인리스트() override;

    void Form_Activate() override;
    void Load_관리자용앱_현황();
    void SPR_Click(int col, int row);

private:
    ShopSession& m_session;
    Grid* SPR = nullptr;
    WaitPicture* picWait = nullptr;
    QLabel* picShadow = nullptr;

    void Func_ReadSkin();
};

} // namespace tn
