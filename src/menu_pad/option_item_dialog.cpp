/*
 * Lets the guest choose options for an item and keeps its order line and unit price in step with
 * the choice. The constructor makes five empty scrolling panels; fillOptions reads a group into
 * each slot and Disp_AddMenu builds its rows. A click on a choice or its price ends in 금액합계, which
 * walks the slots again from the start and hands the base class the line and whether it may be
 * selected. The slots are the shared state: index i means the same option in a group's names, its
 * price captions and the slot's choices.
 */
#include "menu_pad/option_item_dialog.h"

#include "foundation/tables/menu_table.h"
#include "foundation/tables/order_lines.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace tn::pad {

namespace {

// Three panels of 230 fill a page, so the second page begins 690 pixels further on; kSecondPage
// must stay minus three panel widths.
constexpr int kPanelWidth = 230;
constexpr int kSecondPage = -690;

// The whole row of an option takes its touch, not only the mark and the name.
class TouchRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class TouchCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Qt reads a single & in a button's text as a shortcut mark, so "Fish & Chips" has to be given as
// "Fish && Chips". The order line uses the group's own names, which are not doubled.
QString buttonText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

frmMenuSelectSubB::frmMenuSelectSubB(frmMenuSelectMain* pad, const MenuRecord& item)
    : ItemDialog(true, pad, item)
{
    m_picBack = new QWidget(this);
    m_picBack->setObjectName(QStringLiteral("picBack"));
    m_picBack->setGeometry(57, 260, 689, 295);
    m_picBack->setAutoFillBackground(true);
    QPalette white = m_picBack->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_picBack->setPalette(white);
    for (int k = 0; k < kOptionSlots; ++k) {
        Slot& slot = m_slots[k];
        // A panel scrolls, so a group of any length can be seen and touched whole.
        slot.panel = new QScrollArea(m_picBack);
        slot.panel->setObjectName(QStringLiteral("picList_%1").arg(k));
        slot.panel->setFrameShape(QFrame::NoFrame);
        slot.panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        slot.panel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        slot.panel->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 10px; }"));
        // Made without a parent because setWidget hands it over to the scroll area, which then
        // owns and deletes it.
        slot.content = new QWidget;
        slot.content->setPalette(white);
        slot.content->setAutoFillBackground(true);
        // The 10 pixels left free are the width of the vertical scroll bar. The scroll area does
        // not resize its content, so the height set on it decides whether the panel scrolls.
        slot.content->resize(kPanelWidth - 10, 295);
        slot.panel->setWidget(slot.content);
    }
    placePanels(0);

    auto* count = new QLabel(this);
    // fillOptions finds the label by this name and uses the result unchecked; both places must
    // change together.
    count->setObjectName(QStringLiteral("lbl선택갯수"));
    count->setGeometry(444, 205, 29, 26);
    count->setTextFormat(Qt::PlainText);
    count->setAlignment(Qt::AlignCenter);
    count->setStyleSheet(QStringLiteral("color: white; background-color: rgb(0, 141, 238); border-radius: 13px;"));
    auto* left = new QPushButton(QStringLiteral("◀"), this);
    left->setObjectName(QStringLiteral("CmdLabel_1"));
    left->setGeometry(0, 325, 60, 120);
    auto* right = new QPushButton(QStringLiteral("▶"), this);
    right->setObjectName(QStringLiteral("CmdLabel_2"));
    right->setGeometry(748, 325, 55, 120);
    // Large and dark: the guest finds the pages of option groups at a glance.
    QFont arrowFont = left->font();
    arrowFont.setPointSize(28);
    for (QPushButton* arrow : {left, right}) {
        arrow->setFont(arrowFont);
        arrow->setStyleSheet(QStringLiteral("QPushButton { color: rgb(40, 40, 40); }"));
        arrow->setFlat(true);
        // Without focus and auto-default, an arrow is not pressed by the keyboard.
        arrow->setAutoDefault(false);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    setCommandButton(1, left);
    setCommandButton(2, right);
}

frmMenuSelectSubB::~frmMenuSelectSubB() = default;

// firstLeft is the x of panel 0. At 0, panels 0 to 2 lie inside the 689 pixels of m_picBack and
// panel 3 starts at 690, outside; at -690, panels 3 and 4 stand at 0 and 230 and the first three
// are off to the left.
void frmMenuSelectSubB::placePanels(int firstLeft)
{
    // A panel moved off the page is hidden too, so nothing in it counts as on screen.
    for (int k = 0; k < kOptionSlots; ++k) {
        QScrollArea* panel = m_slots[k].panel;
        panel->setGeometry(firstLeft + kPanelWidth * k, 0, kPanelWidth, 295);
        panel->setVisible(panel->geometry().intersects(m_picBack->rect()));
    }
}

// Expects slots that have not been filled yet: Disp_AddMenu adds rows and choices without removing
// earlier ones.
void frmMenuSelectSubB::fillOptions(const MenuRecord& item)
{
    QVector<QString> columns;
    for (int col = MenuCol::Add1; col <= MenuCol::Add5; ++col)
        columns.append(item[col]);
    const QStringList texts = optionGroupTexts(columns);
    findChild<QLabel*>(QStringLiteral("lbl선택갯수"))->setText(QString::number(texts.size()));
    for (int k = 0; k < kOptionSlots; ++k) {
        // A text that cannot be read leaves its slot without a group. The panel then stays empty,
        // and the groups after it keep their places and numbers.
        m_slots[k].group = k < texts.size() ? readOptionGroup(texts[k], k) : std::nullopt;
        Disp_AddMenu(k);
    }
}

void frmMenuSelectSubB::Disp_AddMenu(int k)
{
    Slot& slot = m_slots[k];
    if (!slot.group)
        return;
    const OptionGroup& group = *slot.group;
    auto* title = new QLabel(group.caption, slot.content);
    title->setObjectName(QStringLiteral("AddMenu_Title_%1").arg(k));
    title->setTextFormat(Qt::PlainText);
    title->setGeometry(10, 10, 210, 25);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The panel is already on screen: what is made in it now shows only when told to.
    title->show();
    const int n = int(group.names.size());
    // The title takes the first row pitch and the options follow. Six options need 284 pixels and
    // fit the 295 of the panel; seven need 324 and make it scroll.
    slot.content->resize(kPanelWidth - 10, std::max(295, kOptionRowPitch * (n + 1) + 4));
    for (int i = 0; i < n; ++i) {
        const int top = kOptionRowPitch + kOptionRowPitch * i;
        QAbstractButton* choice = nullptr;
        if (group.singleChoice) {
            // Option buttons with the same parent exclude one another. Since each slot has its own
            // content widget, a choice in one group leaves the other groups alone.
            choice = new TouchRadioButton(buttonText(group.names[i]), slot.content);
            choice->setObjectName(QStringLiteral("AddMenu_Option%1_%2").arg(k).arg(i));
            // The first option starts out chosen, so a single-choice group always has an answer.
            // setChecked does not emit clicked, so this starts no recalculation.
            choice->setChecked(i == 0);
        } else {
            choice = new TouchCheckBox(buttonText(group.names[i]), slot.content);
            choice->setObjectName(QStringLiteral("AddMenu_Check%1_%2").arg(k).arg(i));
        }
        choice->setGeometry(20, top, 126, 36);
        choice->setFocusPolicy(Qt::NoFocus);
        connect(choice, &QAbstractButton::clicked, this, [this] { 금액합계(); });
        choice->show();
        // Appended in the order of group.names, which lets index i address the name, the caption
        // and the button together.
        slot.choices.append(choice);
        auto* price = new QPushButton(group.priceCaptions[i], slot.content);
        price->setObjectName(QStringLiteral("AddMenu_Price%1_%2").arg(k).arg(i));
        price->setGeometry(140, top, 78, 36);
        price->setFlat(true);
        price->setAutoDefault(false);
        price->setFocusPolicy(Qt::NoFocus);
        connect(price, &QPushButton::clicked, this, [this, k, i] { AddMenu_Price_Click(k, i); });
        price->show();
    }
}

void frmMenuSelectSubB::AddMenu_Price_Click(int k, int i)
{
    // Choices exist only in a slot that has a group, so passing this test also means the group may
    // be dereferenced below.
    if (k < 0 || k >= kOptionSlots || i < 0 || i >= m_slots[k].choices.size())
        return;
    // A click of the choice itself: an option button becomes the chosen one, a check box flips.
    QAbstractButton* choice = m_slots[k].choices[i];
    // An option button already chosen has nothing to change, so only the sum is redone; otherwise
    // click() emits clicked, and its connection calls 금액합계.
    if (m_slots[k].group->singleChoice && choice->isChecked())
        금액합계();
    else
        choice->click();
}

// Recomputes from the base price instead of adjusting the last result: a base of 8000 with
// "(+1,500)" and "(+500)" chosen gives a unit price of 10000.
void frmMenuSelectSubB::금액합계()
{
    bool allowed = true;
    qint64 unit = basePrice();
    QStringList parts;
    for (const Slot& slot : m_slots) {
        if (!slot.group)
            continue;
        QVector<ChosenOption> chosen;
        for (int i = 0; i < slot.choices.size(); ++i) {
            if (!slot.choices[i]->isChecked())
                continue;
            const int surcharge = surchargeOf(slot.group->priceCaptions[i]);
            unit += surcharge;
            chosen.append({slot.group->names[i], surcharge});
        }
        // Too few ticks withdraw the permission to select, but the line is still built and set, so
        // it follows the choice in the meantime.
        if (!slot.group->singleChoice && chosen.size() < slot.group->required)
            allowed = false;
        if (!chosen.isEmpty())
            parts.append(orderOptionPart(slot.group->title, chosen));
    }
    setSelectAllowed(allowed);
    setLine(orderLine(itemPart(unit), parts));
}

// The index is ignored, so either command switches to the other page. The current page is read
// from the position of panel 0; going forward needs a group in slot 3 or 4, going back has no
// condition.
void frmMenuSelectSubB::optionCommand(int)
{
    const int firstLeft = m_slots[0].panel->x();
    if (firstLeft == kSecondPage)
        placePanels(0);
    else if (m_slots[3].group || m_slots[4].group)
        placePanels(kSecondPage);
}

} // namespace tn::pad
