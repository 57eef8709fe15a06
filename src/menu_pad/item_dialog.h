#pragma once

#include "foundation/tables/menu_table.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace tn::pad {

class frmMenuSelectMain;

// The frame both item dialogs share: the item's photo, name, description and price, a quantity
// from 1 to 99 whose held buttons repeat, the line total, a 30-second countdown and the close
// and select labels. Select closes the dialog with the line as chosen, which the pad appends to
// its order; every touch inside the dialog restarts the countdown.
class ItemDialog : public QDialog
{
public:
    ~ItemDialog() override;

    // The order line select closed the dialog with; nothing while no select closed it.
    const std::optional<QString>& chosenLine() const { return m_chosenLine; }

    void CmdLabel_Click(int index);
    void SetNum_Add_Click(int index);
    void AutoIncrement_Timer();
    void Timer3_Timer();

    int32_t deadline() const { return m_deadline; }
    bool selectAllowed() const { return m_selectAllowed; }

protected:
    // item: the item's record of the session's 메뉴목록.
    ItemDialog(bool withOptions, frmMenuSelectMain* pad, const MenuRecord& item);

    // Rebuilds the line (setLine), Total and the select-allowed flag.
    virtual void 금액합계();
    // The option dialog's part of the filling and its page arrows (indexes 1 and 2).
    virtual void fillOptions(const MenuRecord& item);
    virtual void optionCommand(int index);

    // The item part of the line for a unit price; shows unit × quantity in Total.
    QString itemPart(qint64 unitPrice);
    int basePrice() const;
    void setSelectAllowed(bool allowed) { m_selectAllowed = allowed; }
    // The order line as currently chosen.
    void setLine(const QString& line) { m_line = line; }
    // Every touch of a control made after the frame also restarts the countdown.
    void watchTouches();
    // The option dialog's page arrows join the close and select labels.
    void setCommandButton(int index, QPushButton* button);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void SetNum_Add_MouseDown(int index);
    void SetNum_Add_MouseUp();
    void end();

    frmMenuSelectMain* m_pad = nullptr;
    MenuRecord m_item;
    QString m_line;
    std::optional<QString> m_chosenLine;
    bool m_filled = false;
    bool m_ended = false;
    bool m_selectAllowed = true;
    int32_t m_deadline = 0;
    int m_held = 0;
    int32_t m_repeatTicks = 0;
    int m_minimumQuantity = 1;

    QLabel* m_photo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_composition = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_quantity = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_countdown = nullptr;
    std::array<QPushButton*, 2> m_steppers {};
    std::array<QPushButton*, 4> m_cmd {};
    QTimer* m_timer3 = nullptr;
    QTimer* m_autoIncrement = nullptr;
};

// The dialog of an item without option groups.
class frmMenuSelectSubA : public ItemDialog
{
public:
    frmMenuSelectSubA(frmMenuSelectMain* pad, const MenuRecord& item)
        : ItemDialog(false, pad, item)
    {
    }
};

} // namespace tn::pad
