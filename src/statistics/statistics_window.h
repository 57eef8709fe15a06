#pragma once

#include "statistics/statistics_rules.h"
#include "statistics/visit_search.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;

namespace tn {
class Grid;
class PageButton;
class ServiceWorker;
class ShopSession;
class WaitPicture;
} // namespace tn

namespace tn::statistics {

// The customer statistics page of the main window: a period, a visit search of the local
// history for one service kind, the result grid with its ticks, the store link and the bulk
// text message. It loads nothing on activation; the grid stays empty until a search.
class frm통계 : public QWidget
{
public:
    explicit frm통계(ShopSession& session, QWidget* parent = nullptr);
    ~frm통계() override;

    // The opener asks for the first activation and names the service kind the page counts
    // ("예약", "포장", "웨이팅" or "배달"); every opener does.
    void armFirstActivation() { 첫활성화 = true; }
    void setStatisticsKind(const QString& kind) { 통계구분 = kind; }

    // The coupons listed at the loading, item i + 1 of cob쿠폰 for entry i.
    const QVector<StatCoupon>& coupons() const { return m_coupons; }

    void Form_Load();
    void Form_Activate();
    void CMD_Click(int index);
    void lblTerminate_Click();
    bool Func_ReadSkin();
    void SPR_Click(int col, int row);
    // A double click on the corner cell saves the grid as a workbook in the program folder.
    void SPR_DblClick(int col, int row);
    void Chk전체선택_Click();
    // The message area: the length rule while the text changes, the coupon choice.
    void txtSMS_Change();
    void cob쿠폰_Click();

    // The visit searches of the four kinds and the bulk message. A search reads the local
    // history on a thread of its own while the page goes on painting, its wait picture turning,
    // and fills the labels and the grid when it is done; "검색 하기" stays shut meanwhile. True
    // when the search started (false for a period out of order, an unknown kind or a search on
    // its way).
    bool Load_예약검색결과();
    bool Load_포장검색결과();
    bool Load_웨이팅검색결과();
    bool Load_배달검색결과();
    void Send_문자();

    // Whether a search is on its way; whether the last one that came back ran to its end.
    bool isSearching() const;
    bool searchComplete() const { return m_searchComplete; }
    // The search on its way stops at once and shows nothing (the logout, the end).
    void stopSearching();

protected:
    // Starts one visit search of the local history for a kind; the four Load_ procedures call it.
    virtual bool searchVisits(const QString& kind);
    virtual void sendMessage();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void layOutGrid();
    void SPR_DrawItem(QPainter& painter, const QRect& rect, int col, int row);
    int tickedRows() const;
    // False, with the message, when the end picker lies before the start picker.
    bool periodInOrder();
    struct SearchStart;
    // What a search found, shown: the grid, the counts, the summary; a history that cannot be
    // read said and prepared again.
    void showSearch(const SearchStart& start, Loaded<VisitSearch>&& search);
    // A count label's plain number goes to its "Tag" property, the caption beside it.
    void setCountLabel(int index, qint64 tag, const QString& caption);

    // The length rule with a limit; a refused text goes back to the last accepted one.
    void applyLengthRule(int limit);

    bool 첫활성화 = false;
    bool 로딩중 = false;
    QString 통계구분;
    QLabel* lblTitle = nullptr;
    QLabel* lblTerminate = nullptr;
    std::array<QDateEdit*, 2> 기간 {};
    std::array<PageButton*, 6> CMD {};
    QLineEdit* txt방문수 = nullptr;
    std::array<QLabel*, 6> lblNO {};
    QLabel* lblInfo = nullptr;
    std::array<Grid*, 1> SPR {};
    std::array<QFrame*, 1> BD {};
    QCheckBox* Chk전체선택 = nullptr;
    QLabel* lbl전송대상 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QLabel* lbl쿠폰내용 = nullptr;
    QPlainTextEdit* txtSMS = nullptr;
    QLabel* lblSMS_LMS = nullptr;
    QLabel* lblSMS_Len = nullptr;
    WaitPicture* picWait = nullptr;

    ShopSession& m_session;
    QVector<StatCoupon> m_coupons;
    QString m_smsTag; // the Tag of txtSMS: the last text the length rule accepted
    bool m_loaded = false;
    bool m_searchComplete = false;
    // The searches' thread; the last member, so that it ends first.
    std::unique_ptr<ServiceWorker> m_searcher;
};

} // namespace tn::statistics
