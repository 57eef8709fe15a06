#pragma once

#include "coupons/page_base_gui.h"

#include <QString>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace tn::coupons {

// The SNS event page of the points and coupons window (tab 0): the shop's review events in list
// SPR(0) and the editor that registers or modifies one (buttons CMD(5..7)).
// The window derives from each of its pages, so that the controls and procedures of every page
// answer by the window's names, as they always have.
class SnsEventPage : public PointsCouponsPage
{
public:
    QString 이벤트번호;

    QLineEdit* txtSNS명 = nullptr;
    QLineEdit* txt이벤트명 = nullptr;
    QComboBox* cob혜택 = nullptr;
    QFrame* fr쿠폰 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QFrame* fr지급 = nullptr;
    QLineEdit* txt지급 = nullptr;
    QPlainTextEdit* txt키워드 = nullptr;
    QPlainTextEdit* txt참여방법 = nullptr;
    QPlainTextEdit* txt기타사항 = nullptr;
    QPlainTextEdit* txt평가방법 = nullptr;
    QRadioButton* opt진행중 = nullptr;
    QRadioButton* opt진행중지 = nullptr;
    QRadioButton* opt사용 = nullptr;
    QRadioButton* opt미사용 = nullptr;

    void Clear_SNS이벤트();
    void cob혜택_Click();
    bool Load_SNS이벤트();
    bool Load_SNS이벤트_A(const QString& number);
    bool Insert_SNS이벤트();
    bool Update_SNS이벤트();

protected:
    using PointsCouponsPage::PointsCouponsPage;

    void buildSnsEventPage(QWidget* page);
    // The page's part of the window's Form_Load.
    void prepareSnsEventPage();

private:
    bool writeSnsEvent(bool edit);
};

} // namespace tn::coupons
