#pragma once

#include "shell/main_window/main_window.h"
#include "shell/program_wiring_gui.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_window.h"

#include <QMdiArea>
#include <QTest>

#include <memory>

namespace tn::test {

// The main window with the working pages, on the demo shop, its board's first list in and its
// first activation's loads ended: the pages its top buttons open are asked for from here.
class MainWindowPagesTest : public ServiceTest
{
protected:
    QJsonObject seed() const override { return demoShopSeed(); }

    void SetUp() override
    {
        ServiceTest::SetUp();
        wireWorkingWindows();
        m_window = std::make_unique<frmMainMDI>();
        m_window->setQuitHook([] {});
        m_window->startSession(newSession());
        m_window->armFirstActivation();
        m_window->show();
        m_window->activateWindow();
        // The board opens first and loads off the window's thread: its first list is in, and
        // the loads of its first activation have all ended, before the page under test is asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto* board = m_window->findChild<board::frm웨이팅*>(QStringLiteral("frm웨이팅"));
            auto* wait = board ? board->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
            return wait && wait->isHidden() && !requestsTo("/vbPHP/waittingorderload.php").empty();
        }, 10000));
    }

    void TearDown() override
    {
        m_window.reset();
        usePlaceholderPages();
        ServiceTest::TearDown();
    }

    QMdiArea* mdi() const { return test::namedChild<QMdiArea>(*m_window, QStringLiteral("MDIClient")); }
    QWidget* page(const QString& name) const { return m_window->findChild<QWidget*>(name); }

    std::unique_ptr<frmMainMDI> m_window;
};

} // namespace tn::test
