/*
 * Builds the surroundings for tests of the catalogue page: seeded service data, a plain main
 * widget with a fake main window pointing at it, and the page opened on request. The page and the
 * fake depend on the main widget, which fixes the order of teardown.
 */
#include "catalogue_fixture.h"

#include "testsupport/standins/catalogue_standin_dialog.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/wired_activation.h"

#include <QApplication>
#include <QJsonArray>
#include <QTest>
#include <QTimer>

namespace tn::test {

QJsonObject CatalogueTest::seed() const
{
    QJsonArray categories;
    // Categories run from 1 to 11, but all items name the first, so the second to the last stay
    // empty.
    for (int i = 1; i <= 11; ++i) {
        const QString name = i == 1 ? QStringLiteral("국수") : i == 2 ? QStringLiteral("빈분류") : QStringLiteral("분류%1").arg(i);
        categories.append(QJsonObject{{QStringLiteral("num"), i}, {QStringLiteral("name"), name}});
    }
    QJsonArray items;
    for (int i = 1; i <= 35; ++i) {
        items.append(QJsonObject{{QStringLiteral("num"), i},
                                 {QStringLiteral("title"), QStringLiteral("국수%1").arg(i)},
                                 {QStringLiteral("price"), 1000 * i},
                                 {QStringLiteral("category"), QStringLiteral("국수")}});
    }
    return QJsonObject{{QStringLiteral("menu"), QJsonObject{{QStringLiteral("categories"), categories},
                                                            {QStringLiteral("items"), items}}}};
}

void CatalogueTest::SetUp()
{
    ServiceTest::SetUp();
    m_dialogs = catalogueStandIns();
    m_main = std::make_unique<QWidget>();
    m_main->resize(1022, 726);
    m_fakeMain = std::make_unique<FakeMainWindow>();
    m_fakeMain->dim = m_main.get();
    m_main->show();
}

void CatalogueTest::TearDown()
{
    // The page is a child of m_main and also owned by m_page. It must go first, or m_main would
    // delete it and m_page would delete it again.
    m_page.reset();
    m_fakeMain.reset();
    m_main.reset();
    ServiceTest::TearDown();
}

catalogue::frm메뉴설정& CatalogueTest::openPage()
{
    m_page = std::make_unique<catalogue::frm메뉴설정>(session(), m_main.get());
    m_page->setDialogs(m_dialogs);
    m_page->show();
    // The page sits in the active window, as at the counter: the focus checks read the active
    // window's focus, and nothing inside the page's handlers runs the loop to activate it.
    m_main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    // Shown first, then activated, as the main window opens a new page.
    activateAsWired(*m_page);
    return *m_page;
}

void CatalogueTest::whenModalShown(std::function<void(QDialog*)> check)
{
    // A modal dialog blocks its caller, but its own event loop still runs timers, so polling every
    // 10 ms finds it. As a child of m_main, the timer ends with the test if no dialog comes.
    auto* timer = new QTimer(m_main.get());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check] {
        auto* dialog = qobject_cast<QDialog*>(test::frontWindow());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before check runs, so an event loop inside check cannot start it twice.
        timer->stop();
        timer->deleteLater();
        if (check)
            check(dialog);
        dialog->reject();
    });
    timer->start();
}

} // namespace tn::test
