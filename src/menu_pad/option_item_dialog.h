#pragma once

#include "menu_pad/item_dialog.h"
#include "menu_pad/option_groups.h"

#include <QVector>

#include <array>
#include <optional>

class QAbstractButton;
class QScrollArea;

namespace tn::pad {

// The dialog of an item with option groups: up to five groups, single choice (option buttons)
// or multiple choice (check boxes with a minimum), on two pages of three panels; the chosen
// options' surcharges go into the unit price and their names into the line.
class frmMenuSelectSubB : public ItemDialog
{
public:
    frmMenuSelectSubB(frmMenuSelectMain* pad, const MenuRecord& item);
    ~frmMenuSelectSubB() override;

    void AddMenu_Price_Click(int slot, int index);

protected:
    void 금액합계() override;
    void fillOptions(const MenuRecord& item) override;
    void optionCommand(int index) override;

private:
    struct Slot
    {
        std::optional<OptionGroup> group;
        QScrollArea* panel = nullptr;
        QWidget* content = nullptr;
        QVector<QAbstractButton*> choices; // option buttons or check boxes
    };

    void Disp_AddMenu(int slot);
    void placePanels(int firstLeft);

    QWidget* m_picBack = nullptr;
    std::array<Slot, kOptionSlots> m_slots;
};

} // namespace tn::pad
