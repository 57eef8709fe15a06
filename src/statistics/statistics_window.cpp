#include "statistics/statistics_window.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/service_worker.h"
#include "foundation/session/shop_session.h"
#include "foundation/text/typed_checks.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"
#include "statistics/grid_export.h"
#include "statistics/visit_search.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace tn::statistics {

namespace {

const QString kModule = QStringLiteral("frm통계");

// The result grid's columns.
constexpr GridColumn kColumns[] = {
    {"NO", 30},         {"AN", 35, 4},        {" ", 30, 14},      {"고객명", 60, 4},  {"등급", 55, 4},
    {"휴대번호", 110, 4}, {"성별", 30, 4},      {"나이", 30, 7},    {"생일", 45, 4},    {"매출", 65, 10},
    {"재방문", 40, 4},   {"방문수", 45, 7},    {"총방문수", 50, 7}, {"지역1", 70, 4},  {"지역2", 100, 4},
    {"지역3", 100, 4},   {"메모", 300, 3},
};
constexpr int kTickCol = 2;
constexpr int kBirthdayCol = 8;
constexpr int kDataCols = 16;
static_assert(std::size(kColumns) == kDataCols + 1);

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;


} // namespace

// What a search started with, for its end: the kind and the member counts its percentages are
// taken of.
struct frm통계::SearchStart
{
    const VisitVariant* variant = nullptr;
    MemberCounts members;
};

frm통계::frm통계(ShopSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_searcher(std::make_unique<ServiceWorker>(QStringLiteral("frm통계")))
{
    setObjectName(QStringLiteral("frm통계"));
    buildUi();
}

frm통계::~frm통계() = default;

void frm통계::buildUi()
{
    setFixedSize(1022, 654);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);

    QFont controls(QStringLiteral("Mapo당인리발전소"), 11);
    setFont(controls);

    lblTitle = placedLabel(this, QStringLiteral("lblTitle"), QString(), {24, 10, 500, 44}, {.alignment = kLeft});
    lblTitle->setFont(QFont(QStringLiteral("여기어때 잘난체"), 20));
    lblTitle->setStyleSheet(QStringLiteral("color: #008DEE;"));
    lblTerminate = placedLabel(this, QStringLiteral("lblTerminate"), QStringLiteral("✕"), {962, 10, 44, 44});
    lblTerminate->setFont(QFont(QStringLiteral("여기어때 잘난체"), 20));
    lblTerminate->setCursor(Qt::PointingHandCursor);
    lblTerminate->installEventFilter(this);

    plainLabel(this, QStringLiteral("기 간"), {24, 64, 46, 32}, kLeft);
    for (int i = 0; i < 2; ++i) {
        auto* picker = new QDateEdit(this);
        picker->setObjectName(QStringLiteral("기간(%1)").arg(i));
        picker->setDisplayFormat(QStringLiteral("yy.MM.dd"));
        setCalendarPopup(picker);
        picker->setGeometry(74 + i * 128, 64, 106, 32);
        기간[size_t(i)] = picker;
    }
    plainLabel(this, QStringLiteral("~"), {182, 64, 18, 32});

    const char* captions[] = {"1주", "2주", "1달", "검색 하기", "매장링크\n복     사", "문자 전송"};
    const QRect places[] = {{316, 64, 56, 32},  {378, 64, 56, 32},   {440, 64, 56, 32},
                            {680, 64, 110, 32}, {886, 58, 112, 44}, {744, 600, 254, 40}};
    for (int i = 0; i < 6; ++i) {
        auto* button = new PageButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("CMD(%1)").arg(i));
        button->setGeometry(places[i]);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
        CMD[size_t(i)] = button;
    }

    plainLabel(this, QStringLiteral("방문수"), {510, 64, 52, 32}, kLeft);
    txt방문수 = new QLineEdit(QStringLiteral("1"), this);
    txt방문수->setObjectName(QStringLiteral("txt방문수"));
    txt방문수->setGeometry(562, 64, 42, 32);
    txt방문수->setAlignment(Qt::AlignCenter);
    plainLabel(this, QStringLiteral("회 이상"), {608, 64, 64, 32}, kLeft);

    const char* countCaptions[] = {"정회원", "준회원", "방문회원", "방문비율", "신규회원", "재방문회원"};
    for (int i = 0; i < 6; ++i) {
        plainLabel(this, QString::fromUtf8(countCaptions[i]), {24 + i * 120, 108, 112, 22});
        lblNO[size_t(i)] = plainLabel(this, QString(), {24 + i * 120, 130, 112, 26});
        lblNO[size_t(i)]->setObjectName(QStringLiteral("lblNO(%1)").arg(i));
        lblNO[size_t(i)]->setStyleSheet(QStringLiteral("color: #008DEE; font-weight: bold;"));
    }
    lblInfo = placedLabel(this, QStringLiteral("lblInfo"), QString(), {24, 162, 700, 24}, {.alignment = kLeft});

    auto* grid = new Grid(this);
    grid->setObjectName(QStringLiteral("SPR(0)"));
    grid->setGeometry(24, 192, 700, 446);
    SPR[0] = grid;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("BD(0)"));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #008DEE; }"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    BD[0] = frame;
    connect(grid, &Grid::cellClicked, this, [this](int col, int row) { SPR_Click(col, row); });
    connect(grid, &Grid::cellDoubleClicked, this, [this](int col, int row) { SPR_DblClick(col, row); });
    grid->setCellPainter([this](QPainter& painter, const QRect& rect, int col, int row) {
        SPR_DrawItem(painter, rect, col, row);
    });

    plainLabel(this, QStringLiteral("전송 대상"), {744, 192, 80, 28}, kLeft);
    Chk전체선택 = new QCheckBox(QStringLiteral("전체선택"), this);
    Chk전체선택->setObjectName(QStringLiteral("Chk전체선택"));
    Chk전체선택->setGeometry(830, 192, 100, 28);
    connect(Chk전체선택, &QCheckBox::clicked, this, [this] { Chk전체선택_Click(); });
    lbl전송대상 = placedLabel(this, QStringLiteral("lbl전송대상"), QString(), {744, 222, 254, 26}, {.alignment = kLeft});

    plainLabel(this, QStringLiteral("쿠폰 선택"), {744, 256, 80, 30}, kLeft);
    cob쿠폰 = new QComboBox(this);
    cob쿠폰->setObjectName(QStringLiteral("cob쿠폰"));
    cob쿠폰->setGeometry(830, 256, 168, 30);
    plainLabel(this, QStringLiteral("쿠폰 내용"), {744, 292, 80, 24}, kLeft);
    lbl쿠폰내용 = placedLabel(this, QStringLiteral("lbl쿠폰내용"), QString(), {744, 316, 254, 96},
                           {.alignment = Qt::AlignLeft | Qt::AlignTop});
    lbl쿠폰내용->setWordWrap(true);

    txtSMS = new QPlainTextEdit(this);
    txtSMS->setObjectName(QStringLiteral("txtSMS"));
    txtSMS->setGeometry(744, 418, 254, 150);
    connect(txtSMS, &QPlainTextEdit::textChanged, this, [this] { txtSMS_Change(); });
    connect(cob쿠폰, &QComboBox::currentIndexChanged, this, [this] { cob쿠폰_Click(); });
    lblSMS_LMS = placedLabel(this, QStringLiteral("lblSMS_LMS"), QString(), {744, 572, 80, 24}, {.alignment = kLeft});
    lblSMS_Len = placedLabel(this, QStringLiteral("lblSMS_Len"), QString(), {830, 572, 168, 24},
                             {.alignment = Qt::AlignRight | Qt::AlignVCenter});

    picWait = new WaitPicture(this, QSize(200, 120), QStringLiteral("잠시만 기다려 주세요..."));
    picWait->setObjectName(QStringLiteral("picWait"));
}

void frm통계::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    Form_Activate();
}

bool frm통계::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblTerminate && event->type() == QEvent::MouseButtonRelease) {
        lblTerminate_Click();
        return true;
    }
    // A double click on a button is its first click only: the second one is dropped.
    if (event->type() == QEvent::MouseButtonDblClick
        && std::find(CMD.begin(), CMD.end(), watched) != CMD.end())
        return true;
    return QWidget::eventFilter(watched, event);
}

void frm통계::Form_Load()
{
    로딩중 = true;
    MsgLog(QStringLiteral("  [frm통계→Form_Load] Enter"));
    try {
        move(0, 0);
        Func_ReadSkin();
        lblTitle->setText(통계구분 + QStringLiteral(" 통계"));

        m_coupons = couponChoices(m_session.쿠폰목록);
        cob쿠폰->clear();
        cob쿠폰->addItem(QStringLiteral("선택안함"));
        for (const StatCoupon& coupon : m_coupons)
            cob쿠폰->addItem(coupon.name);
        cob쿠폰->setCurrentIndex(0);
        ComboDisplayNo2(this, cob쿠폰, 20);

        BD[0]->setGeometry(SPR[0]->geometry().adjusted(-1, -1, 1, 1));
        BD[0]->lower();

        for (QLabel* l : lblNO)
            l->clear();
        for (QLabel* l : {lblInfo, lbl전송대상, lbl쿠폰내용, lblSMS_LMS, lblSMS_Len})
            l->clear();

        const QDate today = Clock::now().date();
        const StatPeriod week = periodOfButton(0, today);
        기간[0]->setDate(week.from);
        기간[1]->setDate(week.to);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
    로딩중 = false;
}

void frm통계::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, QStringLiteral("frm통계")))
        return;
    try {
        기간[0]->setFocus();
    } catch (const std::exception& error) {
        gCfg.ReportError(errorReport(kModule, QStringLiteral("Form_Activate"), 0, 0, QString::fromUtf8(error.what())));
    }
}

bool frm통계::Func_ReadSkin()
{
    try {
        picWait->readSkin();
        layOutGrid();
        return true;
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

void frm통계::layOutGrid()
{
    Grid& grid = *SPR[0];
    const GridLook look{.rowHeight = 25, .headerHeight = 25, .fontSize = 10, .rowHeaderFontSize = 8,
                        .headerFontSize = 10, .rowSelection = true, .scrollBars = true};
    setUpGrid(grid, look, kColumns);
    grid.setColHidden(1, true);
    grid.setFrozenCols(3);
    grid.setRowNumbers(true);
    // A birthday ("99-03-05") shows whole in its 45-pixel column.
    grid.setFitText(kBirthdayCol, true);
    스프레드_색상초기화7(grid);
    for (int col = 0; col <= kDataCols; ++col)
        grid.setCellType(col, 0, GridCellType::OwnerDrawn);
}

void frm통계::SPR_DrawItem(QPainter& painter, const QRect& rect, int col, int row)
{
    if (row != 0 && col != 0)
        return;
    paintPageHeaderCell(painter, rect, SPR[0]->text(col, row));
}

int frm통계::tickedRows() const
{
    const Grid& grid = *SPR[0];
    int count = 0;
    for (int row = 1; row <= grid.maxRows(); ++row)
        if (grid.checkValue(kTickCol, row).value_or(0) == 1)
            ++count;
    return count;
}

void frm통계::SPR_Click(int col, int row)
{
    try {
        Grid& grid = *SPR[0];
        if (row < 1 || row > grid.maxRows() || col < 1 || col > kDataCols)
            return;
        grid.setActiveRow(row);
        if (col != kTickCol)
            return;
        grid.setRowSelection(true);
        grid.setCheckValue(kTickCol, row, grid.checkValue(kTickCol, row).value_or(0) == 0 ? 1 : 0);
        Chk전체선택->setChecked(false);
        lbl전송대상->setText(selectedMembersText(tickedRows()));
        grid.setActiveRow(row);
    } catch (const std::exception& error) {
        MsgLog(QStringLiteral("E)frm통계->SPR_Click[Erl:=0](Eno:=0)") + QString::fromUtf8(error.what()));
    }
}

void frm통계::Chk전체선택_Click()
{
    Grid& grid = *SPR[0];
    const int value = Chk전체선택->isChecked() ? 1 : 0;
    // Painting stays off when it was: a search on its way keeps the last rows drawn.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    for (int row = 1; row <= grid.maxRows(); ++row)
        grid.setCheckValue(kTickCol, row, value);
    grid.setRedraw(redraw);
    lbl전송대상->setText(selectedMembersText(tickedRows()));
}

void frm통계::CMD_Click(int index)
{
    runButtonPress(CMD, index, [this, index] {
        const QDate today = Clock::now().date();
        switch (index) {
        case 0:
        case 1:
        case 2: {
            const StatPeriod period = periodOfButton(index, today);
            기간[1]->setDate(period.to);
            기간[0]->setDate(period.from);
            break;
        }
        case 3:
            if (통계구분 == QStringLiteral("예약")) {
                Load_예약검색결과();
            } else if (통계구분 == QStringLiteral("포장")) {
                Load_포장검색결과();
            } else if (통계구분 == QStringLiteral("웨이팅")) {
                Load_웨이팅검색결과();
                기간[0]->setFocus();
            } else if (통계구분 == QStringLiteral("배달")) {
                Load_배달검색결과();
            }
            break;
        case 4:
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(m_session.login().QRURL);
            break;
        case 5:
            Send_문자();
            break;
        default:
            break;
        }
    }, {.module = kModule, .enabledAfter = [this, index] { return index != 3 || !isSearching(); }});
}

void frm통계::lblTerminate_Click()
{
    // The page closes at once; its next opening starts from a fresh window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

bool frm통계::Load_예약검색결과() { return periodInOrder() && searchVisits(QStringLiteral("예약")); }
bool frm통계::Load_포장검색결과() { return periodInOrder() && searchVisits(QStringLiteral("포장")); }
bool frm통계::Load_웨이팅검색결과() { return periodInOrder() && searchVisits(QStringLiteral("웨이팅")); }
bool frm통계::Load_배달검색결과() { return periodInOrder() && searchVisits(QStringLiteral("배달")); }

bool frm통계::periodInOrder()
{
    // A period that ends before it starts finds nobody: the page would show an empty list and
    // zero visitors as if nobody had come, in place of the last search.
    return tn::periodInOrder(기간[0]->date(), 기간[1]->date());
}
void frm통계::Send_문자() { sendMessage(); }

void frm통계::setCountLabel(int index, qint64 tag, const QString& caption)
{
    QLabel* label = lblNO[size_t(index)];
    label->setProperty("Tag", QString::number(tag));
    label->setText(caption);
}

bool frm통계::isSearching() const
{
    return m_searcher->isRunning();
}

void frm통계::stopSearching()
{
    if (!isSearching())
        return;
    m_searcher->stop();
    // The last search's rows, still shown, go: a stopped search lists nothing.
    SPR[0]->replaceRows(0, nullptr);
    SPR[0]->setRedraw(true);
    showWaitPicture(picWait, false);
    CMD[3]->setEnabled(true);
}

bool frm통계::searchVisits(const QString& kind)
{
    const VisitVariant* variant = visitVariant(kind);
    if (!variant || isSearching())
        return false;
    Grid& grid = *SPR[0];
    SearchStart start{variant, {}};
    try {
        // Each count label is written once, its caption and Tag together: the two member counts
        // here, the four of the search when it is done (or all cleared for a history that cannot
        // be read).
        start.members = memberCounts(*variant, m_session.historyCounts);
        setCountLabel(0, start.members.full, memberCaption(start.members.full));
        setCountLabel(1, start.members.associates, memberCaption(start.members.associates));
        const qint64 minimum = minimumVisitsOf(*variant, txt방문수->text());

        // The rows go before the history is read: the few texts made of them are let go at once,
        // the room of the grid's cells kept for the new rows; their values go to the search's
        // thread, whose new rows take their room. The grid does not draw until the new rows
        // are in: it goes on showing the last search's rows, which read as gone meanwhile (no
        // tick, no recipient), and the new ones replace them in one paint.
        grid.setRedraw(false);
        auto previous = std::make_shared<std::unique_ptr<const GridCellSource>>(grid.takeSourceKeepingRowsShown());
        grid.setColHidden(kAmountCol, !variant->amount);
        for (int col = kFirstAreaCol; col <= kLastAreaCol; ++col)
            grid.setColHidden(col, !variant->areas);
        lbl전송대상->setText(selectedMembersText(0));
        const QDate from = 기간[0]->date();
        const QDate to = 기간[1]->date();
        // The worker's thread touches nothing of the page: the search comes back to showSearch.
        m_searcher->start(m_session.login(), [this, start, from, to, minimum, previous](const LoginValues&,
                                                                          const std::atomic<bool>& stop) -> ServiceWorker::Delivery {
            auto found = std::make_shared<Loaded<VisitSearch>>(
                runVisitSearch(*start.variant, from, to, minimum, &stop, std::move(*previous)));
            if (!*found && found->error() == kVisitSearchStopped)
                return {};
            return [this, start, found] { showSearch(start, std::move(*found)); };
        });
    } catch (const std::exception& error) {
        // The search ends as it began: nothing listed, and not complete.
        logException(kModule, variant->procedure, 0, error);
        showSearch(start, VisitSearch {});
        return false;
    }
    // The page goes back to its events at once: the picture is painted with its next paint.
    picWait->startWithNextPaint();
    return true;
}

void frm통계::showSearch(const SearchStart& start, Loaded<VisitSearch>&& search)
{
    showWaitPicture(picWait, false);
    CMD[3]->setEnabled(true);
    Grid& grid = *SPR[0];
    if (!search) {
        // A history that cannot be read is no period without guests: nothing is listed or
        // counted, and the history is prepared again.
        m_searchComplete = false;
        grid.replaceRows(0, nullptr);
        grid.setRedraw(true);
        for (QLabel* l : lblNO)
            l->clear();
        lblInfo->clear();
        MsgBox::show(QStringLiteral("통계 자료를 읽지 못했습니다. 다시 준비합니다."), MsgButtons::Ok, MsgIcon::Warning);
        if (MainWindowState* main = MainWindowState::current())
            main->prepareHistoryAgain();
        return;
    }
    m_searchComplete = search->complete;
    grid.setRedraw(false);
    // The listed rows go in with one change of the row count, each text made when first read
    // and the visit counts coloured by the rows themselves.
    grid.replaceRows(int(search->rows), std::move(search->listed));
    const qint64 listed = grid.maxRows();
    const qint64 total = start.members.total();
    setCountLabel(2, listed, memberCaption(listed));
    setCountLabel(3, search->periodVisits, shareCaption(search->periodVisits, total, QStringLiteral("회")));
    setCountLabel(4, search->newGuests, shareCaption(search->newGuests, total, QStringLiteral("명")));
    setCountLabel(5, search->returningGuests, shareCaption(search->returningGuests, total, QStringLiteral("명")));
    // The active cell is placed before the cells paint again: they are painted once, with it.
    grid.setActiveCell(3, 1);
    grid.setRedraw(true);
    lblInfo->setText(summaryText(*start.variant, listed));
}

void frm통계::SPR_DblClick(int col, int row)
{
    if (col != 0 || row != 0)
        return;
    const Grid& grid = *SPR[0];
    exportGridSheet(resultSheet(
        grid.maxRows(), [&grid](int c) { return !grid.isColHidden(c); },
        [&grid](int c, int r) { return grid.text(c, r); }));
}

} // namespace tn::statistics
