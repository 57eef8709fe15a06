#pragma once

#include "menu_catalogue/catalogue_window.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace tn::test {

// The stand-in service with a menu of its own: eleven categories ("국수", "빈분류", "분류3" ..
// "분류11"), 35 items in "국수" (numbers 1 to 35, "국수1" at 1,000 up to "국수35" at 35,000),
// none in the others.
class CatalogueTest : public ServiceTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    QJsonObject seed() const override;

    // A page made and shown as the main window shows it, then given its first activation as
    // the wiring gives it, opening m_dialogs.
    catalogue::frm메뉴설정& openPage();

    // Runs check on the next modal dialog once it is shown, then closes it (reject).
    void whenModalShown(std::function<void(QDialog*)> check);

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<FakeMainWindow> m_fakeMain;
    std::unique_ptr<catalogue::frm메뉴설정> m_page;
    // The stand-ins unless a test wires its own; a page already open takes a change through
    // setDialogs.
    catalogue::CatalogueDialogs m_dialogs;
    MessageBoxScript m_boxes;
};

} // namespace tn::test
