#pragma once

#include "coupons/page_list_gui.h"

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tn::coupons {

// The SNS application page of the points and coupons window (tab 1): the guests' applications
// for the shop's review events in list SPR(1), chosen by state, and the panels that accept,
// refuse or complete one (buttons CMD(8..10)).
class SnsApplicationPage : public ListPage
{
    Q_OBJECT

public:
    SnsApplicationPage(ShopSession& session, QWidget* parent);
    ~SnsApplicationPage() override;

    void buildControls() override;
    void prepare() override;
    bool load() override { return Load_SNS신청관리(); }
    QList<QWidget*> boxesKeepingEnter() const override;

    void CMD_Click(int index);
    void cobKind_Click();
    void Clear_SNS신청관리();
    bool Load_SNS신청관리();
    bool Load_SNS신청관리_A(const QString& number);
    bool Update_SNS신청관리(const QString& kind);

signals:
    // A kind of applications was chosen: the window shows the list again as its tab does.
    void kindChosen();

private:
    // The application shown and its guest's member number.
    QString 신청번호;
    QString 회원번호;
    PageButtons CMD {8, [this](int index) { CMD_Click(index); }};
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

    void openRecord(const QString& number) override;
};

} // namespace tn::coupons
