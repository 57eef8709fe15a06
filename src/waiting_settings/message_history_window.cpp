/*
 * Shows the sent messages in a grid, one page at a time. The first activation and the search
 * button start a new search, while a choice in the page list fetches another page of the search
 * before it. Both ways meet in Load_문자내역, which fetches the page and passes it to Disp_문자내역. The
 * period of the last search that succeeded is kept beside the page list, and the two have to
 * change together, or a page number would be applied to the wrong period.
 */
#include "waiting_settings/message_history_window.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/session/shop_session.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_settings/settings_look_gui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

namespace tn {

using namespace settings;

namespace {
const QString kModule = QStringLiteral("frmVlm문자내역");
// These positions have to match the order of the columns in Func_ReadSkin. Column 0, the running
// number, has no name here.
enum Column { Col_AN = 1, Col_수신자 = 2, Col_날짜 = 3, Col_문자내용 = 4 };
} // namespace

frmVlm문자내역::frmVlm문자내역(ShopSession& session, QWidget* parent)
    : RoundedDialog(kModule, {850, 750}, parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("문자 내역"));
    // A failure while building is logged and goes no further, so the window can exist with only
    // the controls made up to that point.
    try {
        makeTitle(QStringLiteral("문자 내역"), {25, 15, 600, 40}, 15);
        makeCloseLabel();

        plainLabel(this, QStringLiteral("기 간"), {25, 75, 50, 34}, kLabelLeft);
        const QDate today = Clock::now().date();
        for (int i = 0; i < 2; ++i) {
            QDateEdit* picker = new QDateEdit(today, this);
            picker->setObjectName(QStringLiteral("기간_%1").arg(i));
            picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            setCalendarPopup(picker);
            picker->setGeometry(80 + i * 150, 75, 140, 34);
            // Disabled to agree with chk전체, which starts checked. Setting the check in code emits
            // no clicked signal, so chk전체_Click does not run to do it.
            picker->setEnabled(false);
            기간[size_t(i)] = picker;
        }
        chk전체 = new QCheckBox(QStringLiteral("전체"), this);
        chk전체->setObjectName(QStringLiteral("chk전체"));
        chk전체->setGeometry(385, 75, 70, 34);
        chk전체->setChecked(true);
        connect(chk전체, &QCheckBox::clicked, this, [this] { chk전체_Click(); });

        CMD0 = panelButton(this, QStringLiteral("CMD_0"), QStringLiteral("검색하기"), {465, 75, 120, 34},
                           {.font = panelFont()});
        connect(CMD0, &QPushButton::clicked, this, [this] { CMD_Click(0); });

        plainLabel(this, QStringLiteral("페이지"), {620, 75, 60, 34}, kLabelLeft);
        cob페이지 = new QComboBox(this);
        cob페이지->setObjectName(QStringLiteral("cob페이지"));
        cob페이지->setGeometry(685, 75, 140, 34);
        // The activated signal comes from the user's choice and not from setCurrentIndex, and it
        // also comes when the same page is picked again, which reloads that page.
        connect(cob페이지, &QComboBox::activated, this, [this] { cob페이지_Click(); });

        SPR = new Grid(this);
        SPR->setObjectName(QStringLiteral("SPR_0"));
        SPR->setGeometry(25, 125, 800, 600);
        frameAround(SPR);

        picWait = makeWaitPicture(this);
        // Runs after SPR and picWait exist, since it uses both.
        Func_ReadSkin();
        // No control keeps its Enter, the grid included.
        installEnterMovesToNextField(this, {});
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
}

frmVlm문자내역::~frmVlm문자내역() = default;

void frmVlm문자내역::Func_ReadSkin()
{
    skinBackground(this, QStringLiteral("\\0416a.gif"));
    picWait->readSkin();

    static constexpr GridColumn columns[] = {
        {"NO", 45}, {"AN", 50, 4}, {"수신자", 110, 4}, {"날짜", 150, 4}, {"문자내용", 493, 3}};
    setUpListGrid(*SPR, columns);
    // Hidden but still filled, so each row keeps its message number through the sort.
    SPR->setColHidden(Col_AN, true);
}

void frmVlm문자내역::Form_Activate()
{
    // On a later activation nothing is loaded, so the page being read stays as it is.
    if (!takeFirstActivation())
        return;
    // Lives until the function returns, so the wait picture covers the whole load.
    WaitShown wait(picWait);
    Load_문자내역(0);
}

void frmVlm문자내역::Load_문자내역(int page)
{
    try {
        // Zero or less means a new search, which asks the service for page 1.
        const bool newSearch = page <= 0;
        // A period that ends before it starts finds nothing: the list would empty as if no
        // message had been sent.
        if (newSearch && !chk전체->isChecked() && !periodInOrder(기간[0]->date(), 기간[1]->date()))
            return;
        // A page of the list belongs to the search that built the list.
        const HistoryPeriod period =
            newSearch ? HistoryPeriod::of(chk전체->isChecked(), 기간[0]->date(), 기간[1]->date()) : m_lastPeriod;
        const Loaded<MessagePage> shown = loadMessagePage(m_session.login(), period, newSearch ? 1 : page);
        // The rows of before belong to another search or page: under the failure they would read
        // as its answer. The page list stays that of the last search that came back.
        if (!shown) {
            SPR->setMaxRows(0);
            MsgBox::show(QStringLiteral("문자 내역을 불러오지 못했습니다. 잠시 후 다시 시도해주세요."));
            return;
        }
        // Stored only after success. If a failed search left its period here, the old page list
        // would then fetch pages of a period it was not built for.
        m_lastPeriod = period;
        Disp_문자내역(*shown, newSearch);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_문자내역"), 0, error);
    }
}

void frmVlm문자내역::Disp_문자내역(const MessagePage& page, bool newSearch)
{
    SPR->setRedraw(false);
    // Runs on every way out, an exception included, so the grid cannot stay frozen. It selects the
    // top row only after sorting and numbering are done.
    auto finish = qScopeGuard([this] {
        SPR->setRedraw(true);
        if (SPR->maxRows() >= 1) {
            // Grid rows and columns count from 1 and the model's from 0, so row 1 of column 2 is
            // index (0, 1). The phone column is used because the one before it is hidden.
            SPR->setActiveRow(1);
            SPR->view()->setCurrentIndex(SPR->model()->index(0, Col_수신자 - 1));
        }
    });
    // A page choice skips this block: the list keeps its items and its current index, which the
    // numbering below needs.
    if (newSearch) {
        // While this is set cob페이지_Click returns at once, so filling the list cannot start another
        // load.
        페이지채우는중 = true;
        cob페이지->clear();
        // Without a total the list stays empty and its index is -1, which messageRowNumber treats
        // as the first page.
        if (page.total) {
            const int pages = pageChoiceCount(*page.total);
            if (pages < pageCount(*page.total))
                MsgLog(QStringLiteral("Load_문자내역() ... totalrow %1: the page list holds the first %2 pages")
                           .arg(*page.total)
                           .arg(pages));
            QStringList items;
            items.reserve(pages);
            for (int i = 1; i <= pages; ++i)
                items << QString::number(i) + QStringLiteral(" 페이지");
            cob페이지->addItems(items);
            cob페이지->setCurrentIndex(0);
            ComboDisplayNo2(this, cob페이지, 20);
        }
        페이지채우는중 = false;
    }
    // Going through zero drops the previous page's rows instead of resizing them.
    SPR->setMaxRows(0);
    SPR->setMaxRows(int(page.messages.size()));
    for (int i = 0; i < int(page.messages.size()); ++i) {
        const SentMessage& message = page.messages[i];
        const int row = i + 1;
        SPR->setText(Col_AN, row, message.num);
        SPR->setText(Col_수신자, row, message.phone);
        SPR->setText(Col_날짜, row, message.date);
        SPR->setText(Col_문자내용, row, message.text);
    }
    // This orders only the rows of the page at hand; which messages belong to the page is the
    // service's choice.
    SPR->sortRows({{Col_날짜, Qt::DescendingOrder}});
    // The running numbers count from the top after the sort.
    const int pageIndex = cob페이지->currentIndex();
    // On the second page pageIndex is 1, so thirty rows are numbered 31 to 60. Numbering before
    // the sort would scatter the numbers.
    for (int row = 1; row <= SPR->maxRows(); ++row)
        SPR->setText(0, row, QString::number(messageRowNumber(pageIndex, row)));
}

void frmVlm문자내역::CMD_Click(int index)
{
    if (index != 0)
        return;
    runButtonPress(CMD0, index, [this] { Load_문자내역(0); }, {.module = kModule});
}

void frmVlm문자내역::chk전체_Click()
{
    // The box has already changed when clicked arrives, so this is the new state. The change alone
    // starts no search.
    const bool all = chk전체->isChecked();
    기간[0]->setEnabled(!all);
    기간[1]->setEnabled(!all);
}

void frmVlm문자내역::cob페이지_Click()
{
    if (페이지채우는중)
        return;
    // The list counts from 0 and the service from 1. Without the + 1 the first item would pass 0
    // and start a new search.
    Load_문자내역(cob페이지->currentIndex() + 1);
}

} // namespace tn
