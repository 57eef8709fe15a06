#pragma once

// The order windows, one class in two configurations: frm메뉴설정_대분류_순서변경 (every
// category, opened by the category editor) and frm메뉴설정_순서변경 (the items of the category
// its opener names, opened by the catalogue page). New positions are typed into "순서"; the button
// sorts the rows by them and sends the order in one request, and a confirmed save closes the
// window. The rows come from the session's tables as the opener last fetched them; the opener
// fetches again after the window closes.

#include "menu_structure/menu_dialog.h"
#include "menu_structure/sort_order.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace tn {
class Grid;
class ShopSession;
}

namespace tn::structure {

class OrderDialog : public MenuDialog
{
public:
    OrderDialog(ShopSession& session, OrderKind kind, QWidget* parent = nullptr);
    ~OrderDialog() override;

    // Set by the opener before showing: the item order window's category (순서변경대분류).
    void setCategory(const QString& category);

    // --- procedures -------------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    bool Func_ReadSkin();
    bool Load_대분류();
    bool Load_메뉴();
    void CMD_Click(int index) override;
    void CMD_MouseDown(int index) override;
    void CMD_MouseUp(int index) override;
    bool Save_순서();

    OrderKind kind() const { return m_kind; }
    // The rows sorted by "순서" (equal numbers keep their listed order) and the order list they
    // give, as the button sends it.
    void sortByPosition();
    QString orderListOfRows() const;

private:
    void buildControls();
    void fillRows(const QVector<OrderRow>& rows);
    void setButtonLook(bool pressed);

    ShopSession& m_session;
    OrderKind m_kind;
    QString m_category;
    bool m_saved = false;

    Grid* SPR = nullptr;
    QFrame* shpBorder = nullptr;
    std::array<QPushButton*, 1> CMD{};
    std::array<QFrame*, 1> SHP{};
    QLabel* lblTitle = nullptr;
};

} // namespace tn::structure
