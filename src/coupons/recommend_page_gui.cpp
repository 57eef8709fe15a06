// The store recommendation page of the points and coupons window: the reward of the guest who
// recommends the shop and of the guest recommended.
#include "coupons/page_controls_gui.h"
#include "coupons/points_coupons_window.h"

#include "foundation/window_helpers_gui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace tn::coupons {

// Lays the page out from top to bottom at fixed coordinates: title, running choice and event name,
// then a loop that draws one column per party from a table, then the period row. Controls needed
// later are kept in window members, while plain captions are left to the page.
void frm포인트쿠폰::buildRecommendPage(QWidget* page)
{
    pageLabel(page, QStringLiteral("lblInfo2"), QStringLiteral("매장추천 설정"), {10, 45, 200, 26});
    pageLabel(page, QStringLiteral("lbl추천안내1"),
              QStringLiteral("※. 매장추천은 고객이 지인에게 우리 매장을 추천하게 할 수 있으며, 추천받은 고객이 매장 방문 후 매출을 발생하는 조건으로"),
              {10, 75, 1000, 22});
    pageLabel(page, QStringLiteral("lbl추천안내2"), QStringLiteral("추천인과 추천 받은 고객에 대해 동시 또는 일부만 혜택을 설정할 수 있는 기능입니다."),
              {10, 97, 1000, 22});
    pageLabel(page, QStringLiteral("lbl진행여부2"), QStringLiteral("진행여부"), {10, 130, 75, 30});
    opt진행 = pageOption(page, QStringLiteral("opt진행"), QStringLiteral("진행중"), {90, 130, 90, 30});
    opt중지 = pageOption(page, QStringLiteral("opt중지"), QStringLiteral("진행중지"), {180, 130, 90, 30});
    // The group makes the two options exclusive between themselves, whatever other radio buttons
    // share the page as parent. As a child of the page it is deleted with it.
    auto* running = new QButtonGroup(page);
    running->addButton(opt진행);
    running->addButton(opt중지);
    pageLabel(page, QStringLiteral("lbl추천이벤트명"), QStringLiteral("이벤트명"), {300, 130, 75, 30});
    txt추천이벤트명 = pageLineEdit(page, QStringLiteral("txt추천이벤트명"), {380, 130, 400, 30});

    const QStringList methods {QStringLiteral("가격 적립"), QStringLiteral("% 적립")};
    // Holds the data of one column. The controls do not exist yet when the table is filled, so it
    // carries the addresses of the member pointers, and the loop stores each new control through
    // them.
    struct Party
    {
        int x;
        const char* caption;
        const char* prefix;
        const char* benefitCaption;
        QCheckBox** saving;
        QComboBox** method;
        QLineEdit** cash;
        QLineEdit** card;
        int unit;
        QComboBox** coupon;
        QCheckBox** couponOn;
        QPlainTextEdit** benefit;
    };
    // The fields are filled by position, so a row must keep the order of the struct. The 0 and the
    // 2 are the first of the party's two neighbouring places in lbl단위. The texts are plain char
    // literals, decoded as UTF-8 in the loop.
    const Party parties[] = {
        {10, "추천인\n지   급", "추천인", "추천 한 분", &chk추천인_적립적용, &cob적립방법1, &txt추천인_현금, &txt추천인_카드, 0,
         &cob추천인_쿠폰, &chk추천인_쿠폰증정, &txt추천인_혜택},
        {515, "피추천인\n지      급", "피추천인", "추천 받은 분", &chk피추천인_적립적용, &cob적립방법2, &txt피추천인_현금,
         &txt피추천인_카드, 2, &cob피추천인_쿠폰, &chk피추천인_쿠폰증정, &txt피추천인_혜택},
    };
    for (int i = 0; i < 2; ++i) {
        const Party& p = parties[i];
        const QString prefix = QString::fromUtf8(p.prefix);
        // Offsets count from the column's left edge: for the second party x is 515, so its check
        // boxes start at 595, the cash box at 640 and the card box at 875, ending at 965.
        const int x = p.x;
        pageLabel(page, QStringLiteral("lbl%1지급").arg(prefix), QString::fromUtf8(p.caption), {x, 175, 75, 50});
        *p.saving = pageCheckBox(page, QStringLiteral("chk%1_적립적용").arg(prefix), QStringLiteral("적립 적용"), {x + 80, 175, 100, 30});
        *p.method = pageComboBox(page, QStringLiteral("cob적립방법%1").arg(i + 1), {x + 185, 175, 120, 30}, methods);
        pageLabel(page, QStringLiteral("lbl%1현금").arg(prefix), QStringLiteral("현 금"), {x + 80, 212, 45, 30});
        *p.cash = pageLineEdit(page, QStringLiteral("txt%1_현금").arg(prefix), {x + 125, 212, 90, 30});
        // Places count from 0 and object names from 1: with unit 2 this label is lbl단위[2] named
        // lbl단위3, and the card's label below is lbl단위[3] named lbl단위4.
        lbl단위[size_t(p.unit)] = pageLabel(page, QStringLiteral("lbl단위%1").arg(p.unit + 1), QStringLiteral("원"), {x + 218, 212, 22, 30});
        pageLabel(page, QStringLiteral("lbl%1카드").arg(prefix), QStringLiteral("카드(현금영수증)"), {x + 245, 212, 115, 30});
        *p.card = pageLineEdit(page, QStringLiteral("txt%1_카드").arg(prefix), {x + 360, 212, 90, 30});
        lbl단위[size_t(p.unit + 1)] = pageLabel(page, QStringLiteral("lbl단위%1").arg(p.unit + 2), QStringLiteral("원"), {x + 453, 212, 22, 30});
        *p.couponOn = pageCheckBox(page, QStringLiteral("chk%1_쿠폰증정").arg(prefix), QStringLiteral("쿠폰 증정"), {x + 80, 250, 100, 30});
        *p.coupon = pageComboBox(page, QStringLiteral("cob%1_쿠폰").arg(prefix), {x + 185, 250, 265, 30});
        pageLabel(page, QStringLiteral("lbl%1쿠폰안내").arg(prefix), QStringLiteral("※. 증정할 쿠폰은 쿠폰설정에서 하세요"), {x + 80, 283, 400, 22});
        pageLabel(page, QStringLiteral("lbl%1안내문구").arg(prefix),
                  QStringLiteral("안내문구 - ") + QString::fromUtf8(p.benefitCaption), {x + 80, 310, 300, 24});
        *p.benefit = pageTextBox(page, QStringLiteral("txt%1_혜택").arg(prefix), {x + 80, 336, 400, 150});
    }

    pageLabel(page, QStringLiteral("lbl증정기간"), QStringLiteral("증정기간"), {10, 500, 75, 30});
    cob증정기간 = pageComboBox(page, QStringLiteral("cob증정기간"), {90, 500, 120, 30},
                                {QStringLiteral("한번만"), QStringLiteral("일자")});
    txt증정일 = pageLineEdit(page, QStringLiteral("txt증정일"), {220, 500, 60, 30});
    lbl증정일 = pageLabel(page, QStringLiteral("lbl증정일"), QStringLiteral("일간 증정"), {285, 500, 80, 30});

    CMD[11] = pageButton(page, QStringLiteral("적 용"), {855, 565, 150, 45});

    // Qt sends activated for a choice by the user, not for setCurrentIndex, so filling these boxes
    // from code does not run the handlers. The connections need existing boxes and therefore come
    // after the layout.
    connect(cob적립방법1, &QComboBox::activated, this, [this] { cob적립방법1_Click(); });
    connect(cob적립방법2, &QComboBox::activated, this, [this] { cob적립방법2_Click(); });
    connect(cob증정기간, &QComboBox::activated, this, [this] { cob증정기간_Click(); });
}

bool frm포인트쿠폰::Load_매장추천설정()
{
    return true;
}

bool frm포인트쿠폰::Save_매장추천설정()
{
    return true;
}

void frm포인트쿠폰::cob적립방법1_Click()
{
}

void frm포인트쿠폰::cob적립방법2_Click()
{
}

void frm포인트쿠폰::cob증정기간_Click()
{
}

} // namespace tn::coupons
