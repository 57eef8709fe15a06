#include "coupons/points_coupons_window.h"

#include "coupons/coupon/coupon_page_gui.h"
#include "coupons/rewards/first_signup_page_gui.h"
#include "coupons/rewards/recommend_page_gui.h"
#include "coupons/sns/sns_application_page_gui.h"
#include "coupons/sns/sns_event_page_gui.h"
#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QScopeGuard>

#include <exception>

namespace tn::coupons {

namespace {

const char* const kTabCaptions[5] = {"SNS 이벤트", "SNS 신청관리", "매장추천 설정", "쿠폰 설정", "첫 가입 이벤트"};

} // namespace

frm포인트쿠폰::frm포인트쿠폰(ShopSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frm포인트쿠폰"));
    setWindowTitle(QStringLiteral("쿠폰설정"));
    buildShell();
    // Enter makes a new line only in the pages' nine boxes; everywhere else, grids included, it
    // moves to the next control.
    QList<QWidget*> keepEnter;
    for (const PointsCouponsPage* page : picFrame)
        keepEnter += page->boxesKeepingEnter();
    installEnterMovesToNextField(this, keepEnter);
    Form_Load();
}

frm포인트쿠폰::~frm포인트쿠폰() = default;

void frm포인트쿠폰::buildShell()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(238, 240, 244));
    setPalette(palette);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(10);
    setFont(font);

    m_snsEvents = new SnsEventPage(m_session, this);
    m_snsApplications = new SnsApplicationPage(m_session, this);
    m_recommendation = new RecommendPage(m_session, this);
    m_coupons = new CouponPage(m_session, this);
    m_firstSignup = new FirstSignupPage(m_session, this);
    picFrame = {m_snsEvents, m_snsApplications, m_recommendation, m_coupons, m_firstSignup};
    connect(m_snsApplications, &SnsApplicationPage::kindChosen, this, [this] {
        if (!로딩중)
            CMD_Click(1);
    });
    connect(m_coupons, &CouponPage::couponsChanged, this, [this] { 쿠폰_채우기(); });
    for (int i = 0; i < 5; ++i) {
        CMD[size_t(i)] = new PageButton(QString::fromUtf8(kTabCaptions[i]), this);
        CMD[size_t(i)]->setGeometry(10 + 200 * i, 5, 195, 34);
        CMD[size_t(i)]->setObjectName(QStringLiteral("CMD%1").arg(i));
        connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    }
    for (PointsCouponsPage* page : picFrame)
        page->buildControls();
    // The tabs stand over the pages' top edge.
    for (PageButton* tab : CMD)
        tab->raise();

    picWait = new WaitPicture(this, QSize(100, 100), QStringLiteral("잠시만 기다려 주세요..."));
}

void frm포인트쿠폰::Form_Load()
{
    로딩중 = true;
    // Whatever way the load ends, the state filter must hear its clicks again.
    const auto loaded = qScopeGuard([this] { 로딩중 = false; });
    MsgLog(QStringLiteral("  [frm포인트쿠폰→Form_Load] Enter"));
    try {
        const int pageWidth = int(Env.PageWidth / Env.TwipsPerPixelX);
        const int pageHeight = int(Env.PageHeight / Env.TwipsPerPixelY);
        resize(pageWidth, pageHeight);
        move((pageWidth - width()) / 2, (pageHeight - height()) / 2);

        Func_ReadSkin();
        for (QWidget* page : picFrame) {
            page->setGeometry(0, 15, 1024, 640);
            page->hide();
        }
        for (PageButton* tab : CMD)
            tab->setPicture({});
        for (PointsCouponsPage* page : picFrame)
            page->prepare();
        // The coupon table is asked for at the first activation, once the page is in front
        // with its wait picture.
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Form_Load"), 0, error);
    }
}

bool frm포인트쿠폰::Func_ReadSkin()
{
    try {
        picWait->readSkin();
        for (PointsCouponsPage* page : picFrame)
            page->layOutList();
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

void frm포인트쿠폰::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm포인트쿠폰::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, kPageModule))
        return;
    try {
        // Asked once for the page's life: a showing after the first finds the table as its
        // pages left it, and the pages that need it ask again when it did not come back.
        if (!m_couponsAsked) {
            m_couponsAsked = true;
            쿠폰_채우기();
        }
        CMD_Click(3);
    } catch (const std::exception& error) {
        gCfg.ReportError(errorReport(kPageModule, QStringLiteral("Form_Activate"), 0, 0, QString::fromLocal8Bit(error.what())), 3, 2);
    }
}

void frm포인트쿠폰::CMD_Click(int index)
{
    runButtonPress(CMD, index, [this, index] {
        const MainWindowState* main = MainWindowState::current();
        for (int i = 0; i < 5; ++i)
            CMD[size_t(i)]->setPicture(main ? main->imgBtn3(i == index ? 4 : 6) : QPixmap());
        runTab(index);
    }, {.module = kPageModule});
}

void frm포인트쿠폰::runTab(int index)
{
    setMainCurrentWork(QStringLiteral("[ 포인트/쿠폰 - ") + QString::fromUtf8(kTabCaptions[index]) + QStringLiteral(" ]"));
    for (int i = 0; i < 5; ++i)
        picFrame[size_t(i)]->setVisible(i == index);
    // These pages save coupon numbers by the rows of the coupon table: one that did not come back
    // is asked for again first.
    if ((index == 2 || index == 4) && !m_couponsLoaded)
        쿠폰_채우기();
    picWait->start();
    const auto hideWait = qScopeGuard([this] { picWait->stop(); });
    // The pressed tab, its page and the wait picture are painted before the load starts, so
    // they show at once; painting takes no input, so no other press runs inside this one.
    repaint();
    picFrame[size_t(index)]->load();
}

bool frm포인트쿠폰::쿠폰_채우기()
{
    bool ok = true;
    try {
        picWait->start();
        const Loaded<void> loaded = Load_쿠폰(m_session);
        m_couponsLoaded = loaded.has_value();
        picWait->stop();
        if (!loaded) {
            for (PointsCouponsPage* page : picFrame)
                page->setCoupons(std::unexpected(loaded.error()));
            return false;
        }
        for (PointsCouponsPage* page : picFrame)
            page->setCoupons(m_session.쿠폰목록);
    } catch (const std::exception& error) {
        gUtil.ReportError(errorReport(kPageModule, QStringLiteral("쿠폰_채우기"), 0, 0, QString::fromLocal8Bit(error.what())), 3, 2);
        ok = false;
    }
    picWait->stop();
    return ok;
}

} // namespace tn::coupons
