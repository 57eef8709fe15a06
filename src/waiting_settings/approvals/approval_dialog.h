#pragma once

#include "waiting_settings/settings_dialog_gui.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tn {

class ShopSession;
class WaitPicture;

// frmVlm관리자용앱_승인: one staff device's request, opened by the approval list with the
// request's values. The name can be corrected; "적  용" approves or refuses it on the service.
class frmVlm관리자용앱_승인 : public settings::RoundedDialog
{
public:
    explicit frmVlm관리자용앱_승인(ShopSession& session, QWidget* parent = nullptr);
    ~frmVlm관리자용앱_승인() override;

    // The request the dialog opens on, as the list shows it: its number, name, phone and state.
    void setRequest(const QString& number, const QString& name, const QString& phone, const QString& state);

    void Form_Activate() override;
    void CMD_Click(int index);
    void Save_승인();

private:
    ShopSession& m_session;
    QString 요청번호;
    QString 휴대번호;
    QString 이름;
    QString 상태;
    QLabel* lbl휴대번호 = nullptr;
    QLineEdit* txt이름 = nullptr;
    QRadioButton* opt승인 = nullptr;
    QRadioButton* opt거부 = nullptr;
    QPushButton* CMD0 = nullptr;
    WaitPicture* picWait = nullptr;

    bool 저장완료 = false;
};

} // namespace tn
