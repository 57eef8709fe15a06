#pragma once

#include "coupons/page_base_gui.h"

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tn::coupons {

// The SNS application page of the points and coupons window (tab 1): the guests' applications
// for the shop's review events in list SPR(1), chosen by state, and the panels that accept,
// refuse or complete one (buttons CMD(8..10)).
// One of the bases of the window (see SnsEventPage).
class SnsApplicationPage : public PointsCouponsPage
{
public:
    QString 신청번호;
    QString 회원번호;

    QComboBox* cobKind = nullptr;
    QLabel* lbl고객명 = nullptr;
    QLabel* lbl휴대번호 = nullptr;
    QLabel* lbl현재상태 = nullptr;
    QPlainTextEdit* txt요청사항 = nullptr;
    QPlainTextEdit* txtURL = nullptr;
    QPlainTextEdit* txt혜택 = nullptr;
    QFrame* fr처리 = nullptr;
    QPlainTextEdit* txt전달사항 = nullptr;
    QFrame* fr완료 = nullptr;
    QLabel* lbl완료제목 = nullptr;
    QPlainTextEdit* txt완료_전달사항 = nullptr;
    QFrame* B_fr포인트 = nullptr;
    QLineEdit* txt포인트 = nullptr;
    QFrame* fr처리결과 = nullptr;
    QLabel* lbl지급결과 = nullptr;

    void cobKind_Click();
    void Clear_SNS신청관리();
    bool Load_SNS신청관리();
    bool Load_SNS신청관리_A(const QString& number);
    bool Update_SNS신청관리(const QString& kind);

protected:
    using PointsCouponsPage::PointsCouponsPage;

    void buildSnsApplicationPage(QWidget* page);
    // The page's part of the window's Form_Load.
    void prepareSnsApplicationPage();
};

} // namespace tn::coupons
