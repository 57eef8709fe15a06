#pragma once

#include "waiting_entry/person_count.h"
#include "waiting_entry/registration_requests.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tn {

class FirstPaintGate;
class Grid;
class ShopSession;
class WaitPicture;

// The window in which the counter registers a waiting party by hand, or corrects one that is
// waiting: phone on the keypad, member lookup, party size in the shop's mode, seating wish,
// memo (an associate membership for guests who are no members) and the pre-order.
// One layout, two modes; frm웨이팅_수기등록 and frm웨이팅_수정A below fix the mode.
class WaitingEntryWindow : public QDialog
{
public:
    enum class Mode
    {
        Register,
        Edit,
    };

    // A party of the session's shop; the pad it opens gets the session.
    WaitingEntryWindow(ShopSession& session, Mode mode, QWidget* parent);
    ~WaitingEntryWindow() override;

    // Edit mode: the title the opener writes (the guest's name).
    void setTitleText(const QString& title);
    // The opener's inputs, set before the window is shown: the party-size mode (0 total,
    // 1 men/women, 2 adults/children), the entry's wait number (edit mode), and whether the shop
    // counts party sizes (the board's 인원사용).
    void armFirstActivation() { 첫활성화 = true; }
    void setPersonCountMode(int mode) { 인원구분 = mode; }
    void setWaitingNumber(int number) { 대기번호 = number; }
    void setPartySizeUse(bool used) { 인원사용 = used; }

    Mode mode() const { return m_mode; }
    QString logName() const;

    // Opens the menu pad over the window with the window's order: the order the guest
    // confirmed, nothing when the pad closed without one (the window keeps its order).
    // Without one, "메뉴 선택" only redraws the grid.
    using MenuPadOpener =
        std::function<std::optional<QString>(QWidget* owner, ShopSession& session, const QString& order)>;
    static void setMenuPadOpener(MenuPadOpener opener);

    void CMD_Click(int index);
    void CMD2_Click(int index);
    void CMD3_Click(int index);
    void Disp_메뉴(const QString& orderText);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void Func_ReadSkin();
    void applyOpenerInputs();
    void Form_Activate();
    void lblTerminate_Click();
    void moveToNextField();

    void Load_검색();
    void 수기등록();
    void Load_웨이팅데이터();
    void 수기수정();

    // The party size, seating and pre-order as the register or save button sends them, after
    // the size, phone and order checks; nothing when one refused (its message has been shown).
    std::optional<PartyRequest> partyFromInputs();
    PersonCountBoxes countBoxes() const;
    void setCountBoxes(const PersonCountBoxes& boxes);
    void showPersonFrame(int mode);
    void setMemoLocked(bool locked);
    void showWait(bool shown);

    ShopSession& m_session;
    Mode m_mode;
    bool 첫활성화 = false;
    int 인원구분 = 0;
    int 대기번호 = 0;
    bool 인원사용 = true;
    // The register or save went out (or may have): the window closes.
    bool 등록성공 = false;
    bool 수정성공 = false;
    bool m_loaded = false;
    int m_shownMode = -1;          // the party-size mode of the frame on screen
    bool m_memoFromMember = false; // the memo box shows what a member lookup gave
    QString m_lookedUpPhone;  // digits of the phone the last lookup found no member for
    QString m_saveRefusal;    // edit mode: why a save may not go out ("" once the entry loaded)
    QString m_orderText;      // the pre-order (order text): the stored one, then what the pad confirmed

    QLabel* m_title = nullptr;
    QLabel* m_terminate = nullptr;
    QLineEdit* m_phone = nullptr;
    std::array<QPushButton*, 3> m_cmd{};
    std::array<QPushButton*, 12> m_keys{};
    std::array<QPushButton*, 10> m_steppers{};
    QFrame* m_frameTotal = nullptr;
    QFrame* m_frameMenWomen = nullptr;
    QFrame* m_frameAdultsChildren = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_men = nullptr;
    QLineEdit* m_women = nullptr;
    QLineEdit* m_adults = nullptr;
    QLineEdit* m_children = nullptr;
    std::array<QRadioButton*, 2> m_seating{};
    QLabel* m_customer = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    Grid* m_grid = nullptr;
    QFrame* m_gridFrame = nullptr;
    WaitPicture* m_wait = nullptr;
    FirstPaintGate* m_firstPaint = nullptr;
};

// Registration mode, opened by the waiting board's "수기등록".
class frm웨이팅_수기등록 : public WaitingEntryWindow
{
public:
    explicit frm웨이팅_수기등록(ShopSession& session, QWidget* parent = nullptr)
        : WaitingEntryWindow(session, Mode::Register, parent)
    {
    }
};

// Edit mode, opened by the entry detail window for one wait number.
class frm웨이팅_수정A : public WaitingEntryWindow
{
public:
    explicit frm웨이팅_수정A(ShopSession& session, QWidget* parent = nullptr)
        : WaitingEntryWindow(session, Mode::Edit, parent)
    {
    }
};

} // namespace tn
