#pragma once

// Opening the menu pad the way the counter does: the registration window's "메뉴 선택", with
// the pad driven from inside its modal run.

#include "foundation/clock.h"
#include "menu_pad/menu_select_main_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_entry/registration_window.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace tn::test {

// A menu seed: categories with the given number of items each. Item j (from 1) of category c
// (from 1) is number c * 1000 + j, titled "메뉴c-j", priced j × 1000.
inline QJsonObject padSeed(const std::vector<int>& itemCounts, const QJsonArray& extraItems = {})
{
    QJsonArray categories;
    QJsonArray items;
    for (int c = 1; c <= int(itemCounts.size()); ++c) {
        const QString name = QStringLiteral("분류%1").arg(c);
        categories.append(QJsonObject {{QStringLiteral("num"), c}, {QStringLiteral("name"), name}});
        for (int j = 1; j <= itemCounts[c - 1]; ++j) {
            items.append(QJsonObject {{QStringLiteral("num"), c * 1000 + j},
                                      {QStringLiteral("title"), QStringLiteral("메뉴%1-%2").arg(c).arg(j)},
                                      {QStringLiteral("price"), j * 1000},
                                      {QStringLiteral("category"), name}});
        }
    }
    for (const QJsonValue& item : extraItems)
        items.append(item);
    return QJsonObject {{QStringLiteral("menu"), QJsonObject {{QStringLiteral("categories"), categories},
                                                              {QStringLiteral("items"), items}}}};
}

// Finding and touching the pad's controls by their names.
struct PadWidgets
{
    template <typename T>
    static T* child(QWidget& window, const QString& name)
    {
        return namedChild<T>(window, name);
    }

    // A double tap as the screen delivers it: press, release, double-click press, release.
    static void doubleTap(QWidget* widget) { doublePress(widget); }

    static QString text(QWidget& window, const QString& name)
    {
        auto* label = child<QLabel>(window, name);
        return label ? label->text() : QString();
    }
};

class PadTest : public ServiceTest, public PadWidgets
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        usePad();
    }

    // "메뉴 선택" opens the pad as the program does; what the pad hands back is kept.
    void usePad()
    {
        WaitingEntryWindow::setMenuPadOpener([this](QWidget* owner, ShopSession& session, const QString& order) {
            m_handedBack = pad::openMenuPad(owner, session, order);
            return m_handedBack;
        });
    }

    // The window takes order as if the guest had confirmed it on an earlier opening of the pad.
    void giveOrder(WaitingEntryWindow& window, const QString& order)
    {
        WaitingEntryWindow::setMenuPadOpener(
            [order](QWidget*, ShopSession&, const QString&) { return std::optional<QString>(order); });
        pressNamed(window, QStringLiteral("CMD_0"));
        usePad();
    }

    void TearDown() override
    {
        WaitingEntryWindow::setMenuPadOpener({});
        ServiceTest::TearDown();
    }

    static void openWindow(WaitingEntryWindow& window)
    {
        window.armFirstActivation();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Presses "메뉴 선택" and runs body on the loaded pad inside its modal run; a pad that body
    // leaves open is cancelled afterwards. True when the pad opened and loaded.
    bool onPad(WaitingEntryWindow& window, const std::function<void(pad::frmMenuSelectMain&)>& body)
    {
        bool loaded = false;
        QTimer::singleShot(0, &window, [&] {
            pad::frmMenuSelectMain* pad = pad::menuPad();
            // Shut from its showing until its menu has loaded.
            loaded = QTest::qWaitFor([&] { return pad->isVisible() && pad->isEnabled(); }, 10000);
            if (loaded)
                body(*pad);
            if (pad->isVisible())
                pressNamed(*pad, QStringLiteral("CmdLabel_6"));
        });
        pressNamed(window, QStringLiteral("CMD_0"));
        return loaded;
    }

    // Moves the tick count so that the pad's deadline is ms away.
    static void leaveOnTheClock(pad::frmMenuSelectMain& pad, int ms)
    {
        const auto remaining = static_cast<int32_t>(static_cast<uint32_t>(pad.deadline())
                                                    - static_cast<uint32_t>(GetTickCountEx()));
        Clock::moveTicksForTest(qint64(remaining) - ms);
    }

    // What the last opening of the pad handed back to the window.
    std::optional<QString> m_handedBack;
};

} // namespace tn::test
