#include "coupons/points_coupons_window.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTableView>

#include <exception>

namespace tn::coupons {

namespace {

// Column 0 "NO" is the row-number column, column 1 "AN" (hidden) the record's number, the last
// "수정" the "→" that opens the record.
const std::vector<GridColumn> kGridColumns[3] = {
    {{"NO", 35}, {"AN", 35, 4}, {"SNS 이름", 215, 4}, {"수정", 35, 4}},
    {{"NO", 35}, {"AN", 35, 4}, {"이벤트", 165, 4}, {"고객명", 60, 4}, {"상태", 60, 4}, {"접수일자", 80, 4}, {"지급", 70, 4},
     {"수정", 35, 4}},
    {{"NO", 35}, {"AN", 35, 4}, {"쿠폰명", 140, 4}, {"진행", 50, 4}, {"할인", 60, 4}, {"적립", 60, 4}, {"상품", 120, 4},
     {"사용기간", 80, 4}, {"수정", 35, 4}},
};
const QRect kGridPlaces[3] = {{10, 80, 305, 545}, {10, 80, 525, 545}, {10, 45, 600, 580}};

const char* const kTabCaptions[5] = {"SNS 이벤트", "SNS 신청관리", "매장추천 설정", "쿠폰 설정", "첫 가입 이벤트"};


} // namespace

frm포인트쿠폰::frm포인트쿠폰(QWidget* parent)
    : QWidget(parent),
      SnsEventPage(*this),
      SnsApplicationPage(*this),
      RecommendPage(*this),
      CouponPage(*this),
      FirstSignupPage(*this)
{
    setObjectName(QStringLiteral("frm포인트쿠폰"));
    setWindowTitle(QStringLiteral("쿠폰설정"));
    buildShell();
    // Enter makes a new line only in these nine boxes; everywhere else, grids included, it
    // moves to the next control.
    installEnterMovesToNextField(this, {txt키워드, txt참여방법, txt기타사항, txt평가방법, txt요청사항, txt혜택,
                                        txt전달사항, txt추천인_혜택, txt피추천인_혜택});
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

    for (int i = 0; i < 5; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("picFrame%1").arg(i));
        picFrame[size_t(i)] = page;
    }
    for (int i = 0; i < 5; ++i) {
        CMD[size_t(i)] = new PageButton(QString::fromUtf8(kTabCaptions[i]), this);
        CMD[size_t(i)]->setGeometry(10 + 200 * i, 5, 195, 34);
    }
    for (int i = 0; i < 3; ++i) {
        QWidget* page = picFrame[size_t(i == 2 ? 3 : i)];
        BD[size_t(i)] = new QFrame(page);
        BD[size_t(i)]->setObjectName(QStringLiteral("BD%1").arg(i));
        BD[size_t(i)]->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #a0a0a0; }"));
        auto* grid = new Grid(page);
        grid->setObjectName(QStringLiteral("SPR%1").arg(i));
        grid->setGeometry(kGridPlaces[i]);
        grid->setCellPainter([this, i](QPainter& painter, const QRect& rect, int col, int row) {
            SPR_DrawItem(i, col, row, painter, rect);
        });
        connect(grid, &Grid::cellClicked, this, [this, i](int col, int row) { SPR_Click(i, col, row); });
        SPR[size_t(i)] = grid;
    }
    buildSnsEventPage(picFrame[0]);
    buildSnsApplicationPage(picFrame[1]);
    buildRecommendPage(picFrame[2]);
    buildCouponPage(picFrame[3]);
    buildFirstSignupPage(picFrame[4]);
    for (int i = 0; i < int(CMD.size()); ++i) {
        CMD[size_t(i)]->setObjectName(QStringLiteral("CMD%1").arg(i));
        connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    }
    // The tabs stand over the pages' top edge.
    for (int i = 0; i < 5; ++i)
        CMD[size_t(i)]->raise();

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
        for (PageButton* button : CMD)
            button->setPicture({});

        BD[0]->setGeometry(SPR[0]->geometry().adjusted(-1, -1, 1, 1));
        prepareSnsEventPage();
        BD[1]->setGeometry(SPR[1]->geometry().adjusted(-1, -1, 1, 1));
        prepareSnsApplicationPage();
        BD[2]->setGeometry(SPR[2]->geometry().adjusted(-1, -1, 1, 1));
        // Nothing is saved from a page that has not been loaded.
        recommendApply.setReady(CMD[11], false);
        signupApply.setReady(CMD[15], false);
        Clear_쿠폰설정();
        쿠폰_채우기();
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Form_Load"), 0, error);
    }
}

bool frm포인트쿠폰::Func_ReadSkin()
{
    try {
        picWait->readSkin();
        for (int i = 0; i < 3; ++i)
            layoutGrid(i);
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

void frm포인트쿠폰::layoutGrid(int index)
{
    Grid& grid = *SPR[size_t(index)];
    const std::vector<GridColumn>& columns = kGridColumns[index];
    const int lastCol = int(columns.size()) - 1;
    setUpListGridLook(grid, 40, columns);
    grid.setColHidden(1, true);
    grid.setRowNumbers(true);
    // What was given ("포인트 1000") and a coupon's "진행중지" show whole in their narrow columns.
    if (index == 1)
        grid.setFitText(6, true);
    if (index == 2)
        grid.setFitText(3, true);
    if (index == 2)
        스프레드_색상초기화7(grid);
    else
        스프레드_색상초기화41_F(grid);
    for (int col = 1; col <= lastCol; ++col)
        grid.setCellType(col, 0, GridCellType::OwnerDrawn);
}

void frm포인트쿠폰::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm포인트쿠폰::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frm포인트쿠폰::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, kPageModule))
        return;
    try {
        CMD_Click(3);
    } catch (const std::exception& error) {
        gCfg.ReportError(errorReport(kPageModule, QStringLiteral("Form_Activate"), 0, 0, QString::fromLocal8Bit(error.what())), 3, 2);
    }
}

void frm포인트쿠폰::CMD_Click(int index)
{
    if (index < 0 || index >= int(CMD.size()))
        return;
    PageButton* button = CMD[size_t(index)];
    if (!beginButtonPress(button, index))
        return;
    const auto enableAgain = qScopeGuard([this, button, index] { button->setEnabled(enabledAfterAction(index)); });
    try {
        if (index <= 4) {
            const MainWindowState* main = MainWindowState::current();
            for (int i = 0; i < 5; ++i)
                CMD[size_t(i)]->setPicture(main ? main->imgBtn3(i == index ? 4 : 6) : QPixmap());
            runTab(index);
            return;
        }
        switch (index) {
        case 5:
            Clear_SNS이벤트();
            txtSNS명->setFocus();
            break;
        case 6: Insert_SNS이벤트(); break;
        case 7: Update_SNS이벤트(); break;
        case 8: Update_SNS신청관리(QStringLiteral("처리")); break;
        case 9: Update_SNS신청관리(QStringLiteral("거절")); break;
        case 10: Update_SNS신청관리(lbl완료제목->text().mid(1, 2)); break;
        case 11: Save_매장추천설정(); break;
        case 12:
            Clear_쿠폰설정();
            CMD[13]->setText(QStringLiteral("등 록"));
            CMD[14]->setEnabled(false);
            txtA쿠폰명->setFocus();
            break;
        case 13:
            // A refused, declined or failed write keeps what was typed.
            if (writeCoupon(CMD[13]->text() != QStringLiteral("등 록"))) {
                Clear_쿠폰설정();
                Load_쿠폰설정();
                쿠폰_채우기();
            }
            break;
        case 14: break;
        case 15: Update_첫가입이벤트설정(); break;
        }
    } catch (const std::exception& error) {
        logException(kPageModule, QStringLiteral("CMD_Click"), 0, error);
    }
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
    // The load blocks the window's thread: the pressed tab, its page and the wait picture are
    // painted first. Painting takes no input, so no other press runs inside this one.
    repaint();
    switch (index) {
    case 0: Load_SNS이벤트(); break;
    case 1: Load_SNS신청관리(); break;
    case 2: Load_매장추천설정(); break;
    case 3: Load_쿠폰설정(); break;
    case 4: Load_첫가입이벤트설정(); break;
    }
}

bool frm포인트쿠폰::enabledAfterAction(int index) const
{
    if (index == 11)
        return recommendApply.ready();
    if (index == 15)
        return signupApply.ready();
    return true;
}

bool frm포인트쿠폰::쿠폰_채우기()
{
    bool ok = true;
    try {
        picWait->start();
        m_couponsLoaded = Load_쿠폰();
        picWait->stop();
        if (!m_couponsLoaded) {
            // The pages that save a coupon number by its row must not save from a table that
            // did not come back.
            recommendApply.setReady(CMD[11], false);
            signupApply.setReady(CMD[15], false);
            for (QComboBox* chooser : {cob추천인_쿠폰, cob피추천인_쿠폰, cobE쿠폰}) {
                chooser->clear();
                chooser->setPlaceholderText(kCouponsFailed);
            }
            return false;
        }
        for (QComboBox* chooser : {cob쿠폰, cob추천인_쿠폰, cob피추천인_쿠폰, cobE쿠폰}) {
            chooser->setPlaceholderText(QString());
            chooser->clear();
            for (const CouponRow& row : 쿠폰목록.rows)
                chooser->addItem(row.name);
            if (chooser->count() > 0)
                chooser->setCurrentIndex(0);
            ComboDisplayNo2(this, chooser, 20);
        }
    } catch (const std::exception& error) {
        gUtil.ReportError(errorReport(kPageModule, QStringLiteral("쿠폰_채우기"), 0, 0, QString::fromLocal8Bit(error.what())), 3, 2);
        ok = false;
    }
    picWait->stop();
    return ok;
}

bool frm포인트쿠폰::fillList(int index, const QString& procedure,
                          const std::function<std::optional<QList<QStringList>>()>& load)
{
    Grid& grid = *SPR[size_t(index)];
    grid.setRedraw(false);
    const auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    try {
        const std::optional<QList<QStringList>> loaded = load();
        if (!loaded) {
            grid.setRedraw(true);
            MsgBox::show(kPageFailed);
            return false;
        }
        const QList<QStringList>& rows = *loaded;
        grid.setMaxRows(0);
        grid.setMaxRows(int(rows.size()));
        for (int row = 1; row <= int(rows.size()); ++row) {
            const QStringList& texts = rows[row - 1];
            for (int col = 1; col <= int(texts.size()); ++col)
                grid.setText(col, row, texts[col - 1]);
        }
        return true;
    } catch (const std::exception& error) {
        logException(kPageModule, procedure, 0, error);
        return false;
    }
}

void frm포인트쿠폰::SPR_DrawItem(int index, int col, int row, QPainter& painter, const QRect& rect)
{
    if (row != 0 && col != 0)
        return;
    const Grid& grid = *SPR[size_t(index)];
    painter.setFont(grid.model()->cellFont(col, row));
    paintPageHeaderCell(painter, rect, grid.text(col, row));
}

void frm포인트쿠폰::SPR_Click(int index, int col, int row)
{
    Grid& grid = *SPR[size_t(index)];
    try {
        if (row < 1 || row > grid.maxRows() || col < 1 || col > grid.maxCols())
            return;
        grid.setActiveRow(row);
        grid.selectRow(row);
        if (col != grid.maxCols())
            return;
        switch (index) {
        case 0: Clear_SNS이벤트(); break;
        // The application panel is cleared by its load once the application came back: one that
        // did not keeps the panel as it was.
        case 1: break;
        case 2: Clear_쿠폰설정(); break;
        }
        선택번호 = grid.text(1, row);
        switch (index) {
        case 0: Load_SNS이벤트_A(선택번호); break;
        case 1: Load_SNS신청관리_A(선택번호); break;
        case 2: Load_쿠폰설정_A(선택번호); break;
        }
    } catch (const std::exception& error) {
        MsgLog(QStringLiteral("E)frm포인트쿠폰->SPR_Click[Erl:=0](Eno:=0)") + QString::fromLocal8Bit(error.what()));
    }
}

} // namespace tn::coupons
