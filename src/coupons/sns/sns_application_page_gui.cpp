/*
 * Shows the guests' applications for a chosen state, opens one in the panel beside the list and
 * posts the decision made on it. prepare() fills the state chooser, whose text is the filter for
 * the list. Opening a row stores the application's and the member's number and shows the frames
 * that fit its state. The buttons then send a kind word for those stored numbers, after which the
 * panel is cleared and the list read again. So an update needs a successful load before it, and
 * the clear has to follow the post.
 */
#include "coupons/sns/sns_application_page_gui.h"

#include "coupons/line_breaks.h"
#include "coupons/page_controls_gui.h"
#include "coupons/page_list_gui.h"
#include "coupons/sns/sns_application_requests.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <exception>

namespace tn::coupons {

namespace {
// Column 1 "AN" (hidden) is the application's number, the last "수정" the "→" that opens it.
const GridColumn kColumns[] = {{"NO", 35},     {"AN", 35, 4},       {"이벤트", 165, 4}, {"고객명", 60, 4},
                               {"상태", 60, 4}, {"접수일자", 80, 4}, {"지급", 70, 4},    {"수정", 35, 4}};
} // namespace

// What was given ("포인트 1000") shows whole in its narrow column.
SnsApplicationPage::SnsApplicationPage(ShopSession& session, QWidget* parent)
    : ListPage(1, {.list = 1, .place = {10, 80, 525, 545}, .columns = kColumns, .fitCol = 6}, session, parent)
{
}

// Creates the controls with their captions and places; the chooser's entries and the first hiding
// of the frames are left to prepare(). The accept frame and the result frame get the same
// rectangle because an application shows one or the other.
void SnsApplicationPage::buildControls()
{
    QWidget* page = this;
    pageLabel(page, QStringLiteral("lbl종류"), QStringLiteral("종 류"), {10, 45, 45, 30});
    cobKind = placedComboBox(page, QStringLiteral("cobKind"), {}, -1, {60, 45, 200, 30});

    const int x = 550;
    pageLabel(page, QStringLiteral("lblInfo1"), QStringLiteral("SNS 신청관리"), {x, 45, 200, 26});
    pageLabel(page, QStringLiteral("lbl현재상태제목"), QStringLiteral("현재상태"), {x + 230, 45, 75, 28});
    lbl현재상태 = pageLabel(page, QStringLiteral("lbl현재상태"), {}, {x + 310, 45, 145, 28});
    pageLabel(page, QStringLiteral("lbl고객명제목"), QStringLiteral("고객명"), {x, 80, 75, 28});
    lbl고객명 = pageLabel(page, QStringLiteral("lbl고객명"), {}, {x + 80, 80, 140, 28});
    pageLabel(page, QStringLiteral("lbl휴대번호제목"), QStringLiteral("휴대번호"), {x + 230, 80, 75, 28});
    lbl휴대번호 = pageLabel(page, QStringLiteral("lbl휴대번호"), {}, {x + 310, 80, 145, 28});
    pageLabel(page, QStringLiteral("lbl요청사항"), QStringLiteral("요청사항"), {x, 115, 75, 28});
    txt요청사항 = pageTextBox(page, QStringLiteral("txt요청사항"), {x + 80, 115, 375, 45});
    pageLabel(page, QStringLiteral("lblURL"), QStringLiteral("U R L"), {x, 165, 75, 28});
    txtURL = pageTextBox(page, QStringLiteral("txtURL"), {x + 80, 165, 375, 40});
    txtURL->setReadOnly(true);
    pageLabel(page, QStringLiteral("lbl혜택1"), QStringLiteral("혜    택"), {x, 210, 75, 28});
    txt혜택 = pageTextBox(page, QStringLiteral("txt혜택"), {x + 80, 210, 375, 50});

    fr처리 = pageFrame(page, QStringLiteral("fr처리"), {570, 270, 435, 170});
    pageLabel(fr처리, QStringLiteral("lbl전달사항"), QStringLiteral("전달사항"), {10, 4, 100, 24});
    txt전달사항 = pageTextBox(fr처리, QStringLiteral("txt전달사항"), {10, 30, 415, 80});
    // The order of the add() calls matters: counted from the 8 that CMD starts with, the buttons
    // become 8, 9 and 10, the indices CMD_Click() switches on.
    CMD.add(fr처리, QStringLiteral("처리중 처리"), {10, 118, 200, 45});
    CMD.add(fr처리, QStringLiteral("채택 거절"), {225, 118, 200, 45});

    fr처리결과 = pageFrame(page, QStringLiteral("fr처리결과"), {570, 270, 435, 170});
    pageLabel(fr처리결과, QStringLiteral("lbl지급결과제목"), QStringLiteral("지급결과"), {10, 4, 100, 24});
    lbl지급결과 = pageLabel(fr처리결과, QStringLiteral("lbl지급결과"), {}, {10, 30, 415, 130});
    lbl지급결과->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl지급결과->setWordWrap(true);

    fr완료 = pageFrame(page, QStringLiteral("fr완료"), {570, 445, 435, 175});
    lbl완료제목 = pageLabel(fr완료, QStringLiteral("lbl완료제목"), {}, {10, 4, 300, 24});
    txt완료_전달사항 = pageTextBox(fr완료, QStringLiteral("txt완료_전달사항"), {10, 30, 300, 88});
    B_fr포인트 = pageFrame(fr완료, QStringLiteral("B_fr포인트"), {320, 30, 105, 30});
    pageLabel(B_fr포인트, QStringLiteral("lbl포인트"), QStringLiteral("포인트"), {4, 2, 97, 26});
    txt포인트 = placed(new QLineEdit(fr완료), QStringLiteral("txt포인트"), {320, 64, 105, 30});
    CMD.add(fr완료, QStringLiteral("완료 처리"), {10, 124, 415, 45});

    // Qt emits activated for a choice by the user and not for setCurrentIndex(), so prepare() can
    // set the first entry without asking the window to show the list again.
    connect(cobKind, &QComboBox::activated, this, [this] { cobKind_Click(); });
    // Filters keys while typing; Update_SNS신청관리() still checks the whole text before points are
    // given.
    filterTypedKeys(txt포인트, [] { return AmountKeys::Whole; });
}

SnsApplicationPage::~SnsApplicationPage() = default;

void SnsApplicationPage::openRecord(const QString& number)
{
    // The panel is cleared by the load once the application came back: one that did not keeps
    // the panel as it was.
    Load_SNS신청관리_A(number);
}

QList<QWidget*> SnsApplicationPage::boxesKeepingEnter() const
{
    return {txt요청사항, txt혜택, txt전달사항};
}

void SnsApplicationPage::CMD_Click(int index)
{
    CMD.press(index, [this, index] {
        switch (index) {
        case 8: Update_SNS신청관리(QStringLiteral("처리")); break;
        case 9: Update_SNS신청관리(QStringLiteral("거절")); break;
        // The kind of a completion is read off the frame's title, two characters after the first:
        // a title starting "[AB]" gives "AB". The title is therefore data as well as caption, and
        // another wording or layout would change what is posted. mid() returns a copy, so clearing
        // the label after the post does not touch the kind.
        case 10: Update_SNS신청관리(lbl완료제목->text().mid(1, 2)); break;
        }
    });
}

// Has to run before the first load, which takes its filter from the chooser. Emptying the chooser
// first keeps a repeated call from doubling the entries.
void SnsApplicationPage::prepare()
{
    fr처리->move(570, 270);
    fr처리결과->move(fr처리->pos());
    cobKind->clear();
    // These texts go to the service as the filter word, so rewording an entry changes the request
    // and not just the display.
    cobKind->addItems({QStringLiteral("대기+처리중"), QStringLiteral("대기"), QStringLiteral("처리중"),
                       QStringLiteral("처리완료"), QStringLiteral("채택불가"), QStringLiteral("전체")});
    cobKind->setCurrentIndex(0);
    Clear_SNS신청관리();
}

void SnsApplicationPage::cobKind_Click()
{
    emit kindChosen();
}

// Returns the panel to "no application open": both numbers are emptied and the frames holding the
// buttons are hidden, so no decision can be pressed until another application is loaded. The
// chooser and the list stay as they are. The visibility of the points box is not reset here,
// because the load sets it each time before it shows the completion frame.
void SnsApplicationPage::Clear_SNS신청관리()
{
    신청번호.clear();
    회원번호.clear();
    for (QLabel* label : {lbl고객명, lbl현재상태, lbl휴대번호, lbl완료제목})
        label->clear();
    for (QPlainTextEdit* box : {txt요청사항, txtURL, txt혜택, txt전달사항, txt완료_전달사항})
        box->clear();
    txt포인트->clear();
    fr처리->hide();
    fr완료->hide();
    fr처리결과->hide();
}

bool SnsApplicationPage::Load_SNS신청관리()
{
    return fillList(recordList(), QStringLiteral("Load_SNS신청관리"), [this] { return loadApplicationRows(login(), cobKind->currentText()); });
}

// Fetches one application and lays the panel out by its state. S and Y show the decision frame,
// and Y adds the completion frame where the gift has one. F and N show the result text instead.
// With another state no frame is shown and just the details are filled in. False means the
// application was not fully shown.
bool SnsApplicationPage::Load_SNS신청관리_A(const QString& number)
{
    try {
        const Loaded<ApplicationRecord> loaded = loadApplication(login(), number);
        // The panel keeps the application it showed, and its buttons act on that one.
        if (!loaded) {
            MsgBox::show(kPageFailed);
            return false;
        }
        // Must come before the frames and numbers are set, as it hides the former and empties the
        // latter.
        Clear_SNS신청관리();
        const ApplicationRecord& application = *loaded;
        const QString& state = application.yn;
        const QString& gift = application.gift;
        if (state == QLatin1String("S") || state == QLatin1String("Y")) {
            fr처리->show();
            // Accepting is possible from S alone. In Y the button stays visible but disabled,
            // while the refusal button beside it is left as it is.
            CMD[8]->setEnabled(state == QLatin1String("S"));
            fr처리결과->hide();
            if (state == QLatin1String("Y")) {
                // A gift without a completion frame leaves fr완료 hidden, and with it the completion
                // button. The points caption and box appear just for frames that ask for points;
                // in the others the box stays empty from the clear, and that empty text is what
                // gets posted.
                if (const auto frame = completionFrameFor(gift)) {
                    lbl완료제목->setText(frame->title);
                    B_fr포인트->setVisible(frame->points);
                    txt포인트->setVisible(frame->points);
                    fr완료->show();
                }
            }
        } else if (state == QLatin1String("F") || state == QLatin1String("N")) {
            fr처리결과->show();
            // N shows the comment alone; F adds the finish text on a new line below it.
            QString result = loadedLines(application.comment);
            if (state == QLatin1String("F"))
                result += QLatin1Char('\n') + loadedLines(application.finish);
            lbl지급결과->setText(result);
        }
        // Stored after the answer was accepted, so the numbers an update sends belong to the
        // application on screen.
        신청번호 = number;
        회원번호 = application.numm;
        lbl현재상태->setText(applicationStateText(state));
        lbl고객명->setText(application.name);
        lbl휴대번호->setText(application.phone);
        setMultiLineBoxText(txt요청사항, loadedLines(application.etc, true));
        setMultiLineBoxText(txtURL, application.url);
        // The gift and its text share one box, the gift first and the text on the line below.
        setMultiLineBoxText(txt혜택, loadedLines(gift, true) + QStringLiteral("\r\n") + loadedLines(application.giftText, true));
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Load_SNS신청관리_A"), 0, error);
        return false;
    }
}

// Posts a decision or a completion for the stored application. The result speaks of the write:
// true also covers an unknown outcome, and a list that fails to load afterwards does not turn it
// into false. Declining the question or failing the points check returns false before anything is
// sent.
bool SnsApplicationPage::Update_SNS신청관리(const QString& kind)
{
    try {
        // A completion is final: points completed without an amount could never be given, and
        // the amount is said once more before it goes.
        if (checkPointFor(kind) == QStringLiteral("포인트")) {
            const QString points = txt포인트->text().trimmed();
            if (!positiveWholeNumber(points)) {
                MsgBox::show(QStringLiteral("지급할 포인트를 입력해주세요."));
                txt포인트->setFocus();
                txt포인트->selectAll();
                return false;
            }
            // For "1000" the question starts "1000포인트를 지급하고", so the amount is read again before
            // it is sent.
            if (!MsgBox::askYesNo(points + QStringLiteral("포인트를 지급하고 완료 처리하시겠습니까?")))
                return false;
        }
        // Each frame has its own message box: accepting and refusing send the text of the decision
        // frame, and any other kind that of the completion frame.
        const bool decision = kind == QStringLiteral("처리") || kind == QStringLiteral("거절");
        const QString message = multiLineBoxText(decision ? txt전달사항 : txt완료_전달사항);
        // A change the service did not take keeps the panel, and what was typed in it.
        const WriteOutcome written = postApplicationState(login(), 신청번호, 회원번호, message, txt포인트->text(), kind);
        if (written == WriteOutcome::Refused) {
            MsgBox::show(kPageFailed);
            return false;
        }
        // Unknown: the list read again shows whether the change was made, where making it
        // again would give the points twice.
        if (written == WriteOutcome::Unknown)
            MsgBox::show(writeUnknownMessage());
        // Done after the post, which still needed the numbers and the typed texts. Hiding the
        // frames also keeps the same change from being pressed a second time without opening the
        // application again.
        Clear_SNS신청관리();
        Load_SNS신청관리();
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Update_SNS신청관리"), 0, error);
        MsgBox::show(kPageFailed);
        return false;
    }
}

} // namespace tn::coupons
