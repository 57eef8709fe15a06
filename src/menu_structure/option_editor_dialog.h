#pragma once

// frm메뉴설정_옵션메뉴 ("옵션메뉴 수정"): the five option groups of the item open on the
// catalogue page, one panel each (required or optional, title, minimum, options with prices
// typed straight into a grid). Apply closes it with the rebuilt groups as its result, the close
// label without one. It sends nothing itself: the page saves the item.

#include "menu_structure/menu_dialog.h"
#include "menu_structure/option_groups.h"

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tn {
class Grid;
}

namespace tn::structure {

class frm메뉴설정_옵션메뉴 : public MenuDialog
{
public:
    // The item's groups 옵션그룹1 .. 옵션그룹5 (OptionGroupText or "").
    explicit frm메뉴설정_옵션메뉴(const std::array<QString, kOptionGroups>& groups, QWidget* parent = nullptr);
    ~frm메뉴설정_옵션메뉴() override;

    // What the opener reads once the editor has closed: the groups as applied, or nothing when
    // it was closed without applying (옵션결과 1 and 0).
    const std::optional<std::array<QString, kOptionGroups>>& appliedGroups() const { return m_applied; }

    // --- procedures -------------------------------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    bool Func_ReadSkin();
    void Clear_옵션메뉴();
    void CMD_Click(int index) override;
    void CMD_MouseDown(int index) override;
    void CMD_MouseUp(int index) override;
    void lblTerminate_Click() override;
    // Escape closes as the close label does.
    void reject() override;

    // What panel group (0..4) holds, and the panel shown from a value.
    OptionPanel panel(int group) const;
    void showPanel(int group, const OptionPanel& panel);

private:
    void buildControls();
    void buildPanel(int group);
    void setRowCount(int group, int rows);
    void setButtonLook(bool pressed);

    std::array<QString, kOptionGroups> 옵션그룹;
    std::optional<std::array<QString, kOptionGroups>> m_applied;

    std::array<QRadioButton*, kOptionGroups> 선택_필수사용{};
    std::array<QRadioButton*, kOptionGroups> 선택_사용{};
    std::array<QLineEdit*, kOptionGroups> 선택_타이틀{};
    std::array<QLineEdit*, kOptionGroups> 선택_최소갯수{};
    std::array<Grid*, kOptionGroups> MenuL{};
    std::array<QPushButton*, 1> CMD{};
    std::array<QFrame*, 1> SHP{};
    QLabel* lblTitle = nullptr;
};

} // namespace tn::structure
