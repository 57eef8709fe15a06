#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QRadioButton;

namespace tn {
class Grid;
class PageButton;
class WaitPicture;
} // namespace tn

namespace tn::coupons {

// The points and coupons page of the main window (top button 3): five tabs, each a page of its
// own (SNS events, SNS applications, store recommendation, coupons, first sign-up), three lists
// and their editors. A tab press always reloads its page behind the wait picture. The procedures
// of each page live in a file of their own (sns_event_page_gui.cpp, coupon_page_gui.cpp, ...).
class frm포인트쿠폰 : public QWidget
{
public:
    explicit frm포인트쿠폰(QWidget* parent = nullptr);
    ~frm포인트쿠폰() override;

    bool 첫활성화 = false;
    bool 로딩중 = false;
    QString 선택번호;
    QString 이벤트번호;
    QString 신청번호;
    QString 회원번호;
    QString 쿠폰번호;
    QString 수정체크;

    std::array<PageButton*, 16> CMD {};
    std::array<QWidget*, 5> picFrame {};
    std::array<Grid*, 3> SPR {};
    std::array<QFrame*, 3> BD {};
    WaitPicture* picWait = nullptr;

    // Page 0, SNS events.
    QLineEdit* txtSNS명 = nullptr;
    QLineEdit* txt이벤트명 = nullptr;
    QComboBox* cob혜택 = nullptr;
    QFrame* fr쿠폰 = nullptr;
    QComboBox* cob쿠폰 = nullptr;
    QFrame* fr지급 = nullptr;
    QLineEdit* txt지급 = nullptr;
    QPlainTextEdit* txt키워드 = nullptr;
    QPlainTextEdit* txt참여방법 = nullptr;
    QPlainTextEdit* txt기타사항 = nullptr;
    QPlainTextEdit* txt평가방법 = nullptr;
    QRadioButton* opt진행중 = nullptr;
    QRadioButton* opt진행중지 = nullptr;
    QRadioButton* opt사용 = nullptr;
    QRadioButton* opt미사용 = nullptr;

    // Page 1, SNS applications.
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

    // Page 2, store recommendation.
    QRadioButton* opt진행 = nullptr;
    QRadioButton* opt중지 = nullptr;
    QLineEdit* txt추천이벤트명 = nullptr;
    QCheckBox* chk추천인_적립적용 = nullptr;
    QCheckBox* chk피추천인_적립적용 = nullptr;
    QComboBox* cob적립방법1 = nullptr;
    QComboBox* cob적립방법2 = nullptr;
    QLineEdit* txt추천인_현금 = nullptr;
    QLineEdit* txt추천인_카드 = nullptr;
    QLineEdit* txt피추천인_현금 = nullptr;
    QLineEdit* txt피추천인_카드 = nullptr;
    std::array<QLabel*, 4> lbl단위 {};  // lbl단위1 .. lbl단위4
    QComboBox* cob추천인_쿠폰 = nullptr;
    QComboBox* cob피추천인_쿠폰 = nullptr;
    QCheckBox* chk추천인_쿠폰증정 = nullptr;
    QCheckBox* chk피추천인_쿠폰증정 = nullptr;
    QComboBox* cob증정기간 = nullptr;
    QLineEdit* txt증정일 = nullptr;
    QLabel* lbl증정일 = nullptr;
    QPlainTextEdit* txt추천인_혜택 = nullptr;
    QPlainTextEdit* txt피추천인_혜택 = nullptr;

    // Page 3, coupons.
    QLineEdit* txtA쿠폰명 = nullptr;
    QRadioButton* optA진행중 = nullptr;
    QRadioButton* optA진행중지 = nullptr;
    QCheckBox* chkA할인적용 = nullptr;
    QComboBox* cobA할인 = nullptr;
    QLineEdit* txtA할인 = nullptr;
    QLabel* lblA할인 = nullptr;
    QLineEdit* txtA할인메모 = nullptr;
    QCheckBox* chkA적립적용 = nullptr;
    QComboBox* cobA적립 = nullptr;
    QLineEdit* txtA적립 = nullptr;
    QLabel* lblA적립 = nullptr;
    QCheckBox* chkA상품증정 = nullptr;
    QLineEdit* txtA상품메모 = nullptr;
    QComboBox* cobA사용기한 = nullptr;
    QDateEdit* 기간A1 = nullptr;
    QDateEdit* 기간A2 = nullptr;

    // Page 4, first sign-up.
    QRadioButton* optE진행 = nullptr;
    QRadioButton* optE중지 = nullptr;
    QCheckBox* chkE포인트지급 = nullptr;
    QLineEdit* txtE포인트 = nullptr;
    QCheckBox* chkE쿠폰지급 = nullptr;
    QComboBox* cobE쿠폰 = nullptr;

    // The shell.
    void Form_Load();
    void Form_Activate();
    void CMD_Click(int index);
    bool Func_ReadSkin();
    void SPR_DrawItem(int index, int col, int row, QPainter& painter, const QRect& rect);
    void SPR_Click(int index, int col, int row);

    // SNS events.
    void Clear_SNS이벤트();
    void cob혜택_Click();
    bool Load_SNS이벤트();
    bool Load_SNS이벤트_A(const QString& number);
    bool Insert_SNS이벤트();
    bool Update_SNS이벤트();

    // SNS applications.
    void cobKind_Click();
    void Clear_SNS신청관리();
    bool Load_SNS신청관리();
    bool Load_SNS신청관리_A(const QString& number);
    bool Update_SNS신청관리(const QString& kind);

    // Store recommendation.
    bool Load_매장추천설정();
    bool Save_매장추천설정();
    void cob적립방법1_Click();
    void cob적립방법2_Click();
    void cob증정기간_Click();

    // First sign-up.
    bool Load_첫가입이벤트설정();
    bool Update_첫가입이벤트설정();

    // Coupons. The writers return true only for a write the service took.
    void Clear_쿠폰설정();
    void cobA할인_Click();
    void cobA적립_Click();
    void cobA사용기한_Click();
    bool 쿠폰_채우기();
    bool Load_쿠폰설정();
    bool Load_쿠폰설정_A(const QString& number);
    bool Insert_쿠폰설정();
    bool Update_쿠폰설정();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildShell();
    void buildSnsEventPage(QWidget* page);
    void buildSnsApplicationPage(QWidget* page);
    void buildRecommendPage(QWidget* page);
    void buildCouponPage(QWidget* page);
    void buildFirstSignupPage(QWidget* page);
    void layoutGrid(int index);
    void runTab(int index);
    // A list fill: drawing off, emptied, then a row for each row load() gives in its order,
    // drawing on again however it ends.
    bool fillList(int index, const QString& procedure, const std::function<QList<QStringList>()>& load);
    // Selects the coupon of a number in a chooser (its items are the rows of 쿠폰목록): the first
    // coupon for an empty or missing number, nothing changed for a number no row holds; of
    // several rows with the number the last one (lastMatch) or the first.
    void selectCoupon(QComboBox* chooser, const std::optional<QString>& number, bool lastMatch);
    // Whether a button may be used again when its action has ended: "적 용" of a page only once
    // that page has loaded.
    bool enabledAfterAction(int index) const;
    void setApplyReady(int index, bool ready);
    bool writeCoupon(bool edit);
    bool writeSnsEvent(bool edit);

    bool m_recommendLoaded = false;
    bool m_signupLoaded = false;
};

} // namespace tn::coupons
