#pragma once

// frm메뉴설정_대분류 ("대분류 등록/수정"): the shop's categories with their rates and fold flag.
// It registers, renames or changes, and deletes the category loaded into its fields through the
// category services, rebuilding its list from the session's 대분류목록 after every change, steps through the
// list with ▲ and ▼, and opens the category order window. The catalogue page fetches both
// tables again after it closes.

#include "menu_structure/category_rules.h"
#include "menu_structure/menu_dialog.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tn {
class Grid;
class ShopSession;
}

namespace tn::structure {

class frm메뉴설정_대분류 : public MenuDialog
{
public:
    explicit frm메뉴설정_대분류(ShopSession& session, QWidget* parent = nullptr);
    ~frm메뉴설정_대분류() override;

    // --- procedures -------------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    bool ReadSkin();
    bool ReadDispData(const QString& name);
    bool ClearTEXT();
    bool LoadTEXT();
    bool 분류등록();
    bool 분류수정();
    bool 분류삭제();
    void CMD_Click(int index) override;
    void CMD_DblClick(int index) override;
    void CMD_MouseDown(int index) override;
    void CMD_MouseUp(int index) override;
    void SPR_Click(int col, int row);

    // The grid's current row (the row ▲, ▼ and "선  택" start from; 0 is the header row), and the
    // name modify and delete address the loaded category by (the tag of 분류명).
    int currentRow() const { return m_currentRow; }
    QString loadedName() const { return m_loadedName; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void buildFields();
    void buildButtons();
    void runButton(int index);
    void afterChange();
    void chooseRow(int row);
    void openOrderWindow();
    ListedCategories listed() const;
    bool refuse(const CategoryCheck& check);
    // A rate that is no whole number from 0 to 100 is refused before anything is sent.
    bool refuseRates();
    // The list shown came back from the service, or comes back when asked again now.
    bool listLoaded();
    void setButtonLook(int index, bool pressed);
    void reportError(const QString& procedure, const std::exception& error) const;

    ShopSession& m_session;
    int m_currentRow = 0;
    bool m_loaded = false; // the last load of the list came back
    QString m_loadedName;

    QLineEdit* 분류명 = nullptr;
    QLineEdit* 할인율 = nullptr;
    QLineEdit* 적립율 = nullptr;
    QCheckBox* 펼쳐보기 = nullptr;
    QLabel* AN = nullptr;
    Grid* SPR = nullptr;
    QFrame* shpBorder = nullptr;
    std::array<QPushButton*, 8> CMD{};
    std::array<QFrame*, 8> SHP{};
    QLabel* lblTitle = nullptr;
};

} // namespace tn::structure
