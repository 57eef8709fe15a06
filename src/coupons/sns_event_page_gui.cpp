// The SNS event page of the points and coupons window: the shop's review events and the
// editor that registers or modifies one.
#include "coupons/page_controls_gui.h"
#include "coupons/points_coupons_window.h"

#include "foundation/window_helpers_gui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace tn::coupons {

// Creates the editor's controls on page and stores them in the window's members, which are null
// until this has run. Code that uses those members must therefore come after it.
void frm포인트쿠폰::buildSnsEventPage(QWidget* page)
{
    const int x = 330;
    pageLabel(page, QStringLiteral("lblInfo0"), QStringLiteral("SNS 이벤트"), {x, 45, 200, 26});
    pageLabel(page, QStringLiteral("lblSNS명"), QStringLiteral("SNS명"), {x, 80, 75, 30});
    txtSNS명 = pageLineEdit(page, QStringLiteral("txtSNS명"), {x + 80, 80, 250, 30});
    pageLabel(page, QStringLiteral("lbl이벤트명"), QStringLiteral("이벤트명"), {x + 340, 80, 75, 30});
    txt이벤트명 = pageLineEdit(page, QStringLiteral("txt이벤트명"), {x + 420, 80, 255, 30});

    pageLabel(page, QStringLiteral("lbl혜택"), QStringLiteral("혜    택"), {x, 118, 75, 30});
    cob혜택 = pageComboBox(page, QStringLiteral("cob혜택"), {x + 80, 118, 150, 30});
    // Controls inside a frame are placed from the frame's own corner. Top 114 plus the inner 4
    // gives 118, which lines the coupon box up with cob혜택 on the same row.
    fr쿠폰 = pageFrame(page, QStringLiteral("fr쿠폰"), {x + 240, 114, 435, 38});
    pageLabel(fr쿠폰, QStringLiteral("lbl쿠폰"), QStringLiteral("쿠 폰"), {8, 4, 50, 30});
    cob쿠폰 = pageComboBox(fr쿠폰, QStringLiteral("cob쿠폰"), {60, 4, 365, 30});
    fr지급 = pageFrame(page, QStringLiteral("fr지급"), {x + 240, 158, 435, 38});
    pageLabel(fr지급, QStringLiteral("lbl지급"), QStringLiteral("지 급"), {8, 4, 50, 30});
    txt지급 = pageLineEdit(fr지급, QStringLiteral("txt지급"), {60, 4, 365, 30});

    // The table holds the addresses of the members, not their values, so the loop can store each
    // new box in the right one.
    const struct {
        QPlainTextEdit** box;
        const char* name;
        const char* caption;
    } boxes[] = {{&txt키워드, "txt키워드", "키워드"}, {&txt참여방법, "txt참여방법", "참여방법"},
                 {&txt기타사항, "txt기타사항", "기타사항"}, {&txt평가방법, "txt평가방법", "평가방법"}};
    int y = 204;
    for (const auto& b : boxes) {
        // Dropping the three letters "txt" gives the label its name: "txt키워드" leads to "lbl키워드".
        pageLabel(page, QStringLiteral("lbl") + QString::fromUtf8(b.name).mid(3), QString::fromUtf8(b.caption), {x, y, 75, 30});
        *b.box = pageTextBox(page, QString::fromUtf8(b.name), {x + 80, y, 595, 70});
        // A box is 70 high with a gap of 8. The tops fall at 204, 282, 360 and 438, so the last
        // box ends at 508, above the option row at 520.
        y += 78;
    }

    pageLabel(page, QStringLiteral("lbl진행여부0"), QStringLiteral("진행여부"), {x, 520, 75, 30});
    opt진행중 = pageOption(page, QStringLiteral("opt진행중"), QStringLiteral("진행중"), {x + 80, 520, 90, 30});
    opt진행중지 = pageOption(page, QStringLiteral("opt진행중지"), QStringLiteral("진행중지"), {x + 170, 520, 90, 30});
    // Radio buttons with the same parent exclude one another unless grouped. Without two groups,
    // choosing a URL option would clear the choice of the running state.
    auto* running = new QButtonGroup(page);
    running->addButton(opt진행중);
    running->addButton(opt진행중지);
    pageLabel(page, QStringLiteral("lblURL사용"), QStringLiteral(" URL 사용"), {x + 340, 520, 75, 30});
    opt사용 = pageOption(page, QStringLiteral("opt사용"), QStringLiteral("사용"), {x + 420, 520, 70, 30});
    opt미사용 = pageOption(page, QStringLiteral("opt미사용"), QStringLiteral("미사용"), {x + 495, 520, 80, 30});
    auto* url = new QButtonGroup(page);
    url->addButton(opt사용);
    url->addButton(opt미사용);
    // Only the URL pair gets a starting choice here; the running pair gets none in this function.
    opt미사용->setChecked(true);

    CMD[5] = pageButton(page, QStringLiteral("SNS 추가"), {x, 565, 150, 45});
    CMD[6] = pageButton(page, QStringLiteral("등 록"), {x + 160, 565, 150, 45});
    CMD[7] = pageButton(page, QStringLiteral("수 정"), {x + 320, 565, 150, 45});

    // activated fires when the user picks an entry, even the current one again, but not when code
    // changes the index. Code that sets the combo box must call cob혜택_Click itself if it needs its
    // effect.
    connect(cob혜택, &QComboBox::activated, this, [this] { cob혜택_Click(); });
}

void frm포인트쿠폰::Clear_SNS이벤트()
{
}

void frm포인트쿠폰::cob혜택_Click()
{
}

bool frm포인트쿠폰::Load_SNS이벤트()
{
    return true;
}

bool frm포인트쿠폰::Load_SNS이벤트_A(const QString&)
{
    return true;
}

bool frm포인트쿠폰::Insert_SNS이벤트()
{
    return true;
}

bool frm포인트쿠폰::Update_SNS이벤트()
{
    return true;
}

} // namespace tn::coupons
