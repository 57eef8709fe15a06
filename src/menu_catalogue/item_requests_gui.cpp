// The item requests of frm메뉴설정: register, modify and delete the item of the form.
#include "menu_catalogue/catalogue_window.h"

#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/window_helpers_gui.h"
#include "menu_catalogue/item_requests.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace tn::catalogue {

namespace {

const QString kModule = QStringLiteral("frm메뉴설정");

} // namespace

bool frm메뉴설정::nameGiven()
{
    if (!상품명->text().isEmpty())
        return true;
    MsgBox::show(QStringLiteral("상품명이 빈 란입니다!"));
    return false;
}

std::optional<FormBody> frm메뉴설정::prepareItemBody(const QString& procedure, bool withNumber)
{
    const ItemFormValues values = formValues();
    if (!priceIsWholeNumber(values.가격)) {
        MsgBox::show(QStringLiteral("가격을 숫자로 입력해주세요!"));
        가격->setFocus();
        가격->selectAll();
        return std::nullopt;
    }
    if (const std::optional<QString> field = countNotANumber(values)) {
        MsgBox::show(QStringLiteral("수량을 숫자로 입력해주세요!"));
        QLineEdit* box = *field == QStringLiteral("최소갯수") ? 최소갯수 : 최대수량;
        box->setFocus();
        box->selectAll();
        return std::nullopt;
    }
    if (const std::optional<QString> field = numberTooLarge(values)) {
        MsgBox::show(QStringLiteral("입력한 숫자가 너무 큽니다!"));
        QLineEdit* box = *field == QStringLiteral("가격") ? 가격 : *field == QStringLiteral("최소갯수") ? 최소갯수 : 최대수량;
        box->setFocus();
        box->selectAll();
        return std::nullopt;
    }
    // A list without a selection is sent as its first item, and shows it from now on.
    for (QComboBox* list : {매진시[0], 매진시[1], 매진분[0], 매진분[1]}) {
        if (list->currentIndex() < 0)
            list->setCurrentIndex(0);
    }
    const ItemFormValues sent = formValues();
    // A sold-out period that ends before it starts would be stored and never apply.
    if (sent.매진사용
        && !periodInOrder(soldOutMoment(sent.매진일[0], sent.매진시[0], sent.매진분[0]),
                          soldOutMoment(sent.매진일[1], sent.매진시[1], sent.매진분[1]))) {
        매진일[1]->setFocus();
        return std::nullopt;
    }
    QString error;
    std::optional<FormBody> body = itemRequestBody(m_session.login(), sent, withNumber, &error);
    if (!body)
        logError(kModule, procedure, 3, 5, error);
    return body;
}

bool frm메뉴설정::sendItemRequest(ItemRequest request, const FormBody& body, const QString& failure)
{
    showWaitPicture(picWait, true);
    const WriteOutcome written = postItemRequest(m_session.login(), request, body);
    showWaitPicture(picWait, false);
    if (written == WriteOutcome::Refused) {
        MsgBox::show(failure);
        return false;
    }
    // Unknown: the menu read again shows whether the item was saved, where saving it again
    // could make it twice.
    if (written == WriteOutcome::Unknown)
        MsgBox::show(writeUnknownMessage());
    fetchMenu();
    reselectCategory();
    return written == WriteOutcome::Done;
}

void frm메뉴설정::Save_메뉴등록()
{
    try {
        // The item's category is chosen from the list the service gave.
        if (!m_categoriesLoaded) {
            MsgBox::show(kCategoriesNotLoaded);
            return;
        }
        if (!nameGiven())
            return;
        if (대분류->currentText().isEmpty()) {
            MsgBox::show(QStringLiteral("분류가 선택되지 않았습니다!"));
            return;
        }
        if (const std::optional<FormBody> body = prepareItemBody(QStringLiteral("Save_메뉴등록"), false))
            sendItemRequest(ItemRequest::Register, *body, QStringLiteral("등록에 실패했습니다!"));
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_메뉴등록"), 0, error);
    }
}

void frm메뉴설정::Save_메뉴수정()
{
    try {
        // The form shows the item as the menu table holds it: a table that did not come back
        // may hold what another counter has changed since.
        if (!m_categoriesLoaded || !m_menuLoaded) {
            MsgBox::show(m_categoriesLoaded ? kMenuNotLoaded : kCategoriesNotLoaded);
            return;
        }
        // What would be refused is said first: a yes is then never followed by a refusal.
        if (!nameGiven())
            return;
        const std::optional<FormBody> body = prepareItemBody(QStringLiteral("Save_메뉴수정"), true);
        if (!body || !MsgBox::askYesNo(QStringLiteral("메뉴를 수정하시겠습니까?")))
            return;
        // The form holds reset values where the stored item had values it could not show.
        if (m_partlyLoaded && !MsgBox::askYesNo(QStringLiteral("일부 항목을 불러오지 못했습니다. 저장하시겠습니까?")))
            return;
        sendItemRequest(ItemRequest::Modify, *body, QStringLiteral("수정에 실패했습니다!"));
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_메뉴수정"), 0, error);
    }
}

void frm메뉴설정::Save_메뉴삭제()
{
    try {
        if (!MsgBox::askYesNo(QStringLiteral("메뉴를 삭제하시겠습니까?")))
            return;
        if (!nameGiven())
            return;
        sendItemRequest(ItemRequest::Delete, deleteRequestBody(m_session.login(), AN->text()), QStringLiteral("삭제에 실패했습니다!"));
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_메뉴삭제"), 0, error);
    }
}

} // namespace tn::catalogue
