#pragma once

#include "menu_pad/pad_menu.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace tn {
class FirstPaintGate;
class ShopSession;
class WaitPicture;
}

namespace tn::pad {

class MenuTile;

// The touch menu pad on which a guest's pre-order is put together: five category buttons, twenty
// menu tiles with their pages, and on the right the order being composed with its quantity and
// delete buttons, line count, total and a 30-second countdown. Made once per run and only
// hidden between openings; every way out hides it, which ends the opener's modal run.
class frmMenuSelectMain : public QDialog
{
public:
    explicit frmMenuSelectMain(QWidget* parent = nullptr);
    ~frmMenuSelectMain() override;

    // Set by the opener before it shows the pad: the order the guest goes on with (order text),
    // loaded again at the first activation.
    // The session's shop is the one the menu is asked of, for this opening only: the pad outlives
    // the sessions.
    void beginOpening(ShopSession& session, const QString& order);
    void endOpening() { m_session = nullptr; }
    // The order 선택완료 confirmed at this opening: nothing when the guest cancelled or the pad
    // gave up (an order cannot be emptied through the pad).
    const std::optional<QString>& confirmedOrder() const { return m_confirmed; }

    // The load's steps after the requests: the menu answer read, the first category's first
    // page and the order drawn (the menu table already refreshed).
    void showAnswer(const QString& padMenuAnswer);

    bool Draw_Order();
    void CmdLabel_Click(int index);
    void 대분류_Click(int index);
    void picMenu_Click(int index);
    void SetNum_Sub_Click(int index);
    void SetNum_Add_Click(int index);
    void Set_Delete_Click(int index);
    void Timer3_Timer();

    // Pictures 1 to 3: category button, current category button, placeholder photo.
    QPixmap imgList(int position) const;
    // The tick count at which the pad gives up (read by tests that move the tick count).
    int32_t deadline() const { return m_deadline; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OrderRow
    {
        QWidget* frame = nullptr;
        QLabel* serial = nullptr;
        QLabel* name = nullptr;
        QLabel* price = nullptr;
        QLabel* options = nullptr;
        QLabel* count = nullptr;
        QFrame* divider = nullptr; // under the price, wherever the price stands
        QString unitPrice; // the quantity label's tag
        QPushButton* sub = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
    };

    void Form_Load();
    void buildOrderRows();
    void Form_Activate();
    void Show_MainMenu(const QString& category, int step);
    void Show_Menu(const QString& category, int step);
    void showPhoto(MenuTile* tile, const QImage& picture);
    bool ReGen_Order(int index);
    void setCategoryPicture(int index, bool current);
    void restartCountdown();
    // The line the item dialog closed with joins the order.
    void openItemDialog(int menuRow, bool withOptions);

    // The categories and items of the last menu answer read whole. The pad lives for the whole
    // run, so they do too, also while it is hidden; only a new answer read to its end changes them.
    PadMenu m_menu;
    ShopSession* m_session = nullptr; // the opening's
    bool 첫활성화 = false;
    QString m_order; // the order being composed, in order text
    std::optional<QString> m_confirmed;
    QString m_현재대분류;
    int m_메뉴페이지 = 0;
    int32_t m_deadline = 0;
    bool m_drawing = false;
    // The last load of the menu came back: its categories and tiles are offered.
    bool m_menuOffered = true;

    std::array<QPixmap, 3> m_imgList;
    QLabel* m_background = nullptr;
    std::array<QPushButton*, 8> m_cmd {};
    std::array<QPushButton*, 5> m_categories {};
    std::array<QString, 5> m_categoryCaptions;
    std::array<MenuTile*, 20> m_tiles {};
    QLabel* m_page = nullptr;
    QLabel* m_pageMarker = nullptr;
    QWidget* m_picBack = nullptr;
    QWidget* m_picList = nullptr;
    std::array<OrderRow, 20> m_rows;
    QLabel* m_orderCount = nullptr;
    QLabel* m_orderTotal = nullptr;
    QLabel* m_countdown = nullptr;
    QLabel* m_shadow = nullptr;
    QTimer* m_timer3 = nullptr;
    WaitPicture* m_wait = nullptr;
    FirstPaintGate* m_firstPaint = nullptr;
};

// The pad of this run (made at the first call).
frmMenuSelectMain* menuPad();

// "메뉴 선택" of the entry windows: shows the pad with the opener's order modally at the main
// window's top-left, over the opener. The order 선택완료 confirmed; nothing when the guest
// cancelled or the pad gave up, and the opener keeps its order.
std::optional<QString> openMenuPad(QWidget* opener, ShopSession& session, const QString& order);

} // namespace tn::pad
