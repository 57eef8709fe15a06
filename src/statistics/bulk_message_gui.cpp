/*
 * Connects the message area to the sending rules: edits and coupon choices pass through the length
 * rule, which sets the labels or puts back the last accepted text. Sending gathers the ticked
 * rows, text, labels and coupon into one input for Send_문자, which does the checks and the request.
 * The class label set here also decides the price there.
 */
#include "statistics/bulk_message_gui.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/message_box.h"
#include "foundation/session/shop_session.h"
#include "foundation/ui/window_helpers_gui.h"
#include "statistics/statistics_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <exception>

namespace tn::statistics {

namespace {
constexpr int kMemberCol = 1;
constexpr int kTickCol = 2;
constexpr int kPhoneCol = 5;
} // namespace

// Goes through the rows from 1 in grid order; the list drops ticked rows that are not sendable, so
// its count can be below the number of ticks.
Recipients recipientsOf(const Grid& grid)
{
    const int rows = grid.maxRows();
    RecipientList list(rows);
    // A search's rows give their values straight where the grid has made no text of them yet:
    // the first send after a search would otherwise make two texts of every row.
    const GridModel& cells = *grid.model();
    const auto* fromRows = dynamic_cast<const RecipientRows*>(cells.source());
    for (int row = 1; row <= rows; ++row) {
        if (!isCheckedText(grid.textView(kTickCol, row)))
            continue;
        // Both cells must still come from the source; if either has its own text, both are read
        // from the grid.
        if (fromRows && cells.textFromSource(kMemberCol, row) && cells.textFromSource(kPhoneCol, row))
            fromRows->addRecipient(row, list);
        else
            list.add(grid.textView(kMemberCol, row), grid.textView(kPhoneCol, row));
    }
    return list.take();
}

// ---- The message area of the statistics page ----------------------------------------------

void frm통계::txtSMS_Change()
{
    applyLengthRule(kTypingLimit);
}

void frm통계::applyLengthRule(int limit)
{
    const QString boxText = txtSMS->toPlainText();
    const LengthVerdict verdict = lengthRule(messageText(boxText), limit, cob쿠폰->currentIndex() != 0);
    lblSMS_LMS->setText(verdict.classLabel);
    if (verdict.accepted) {
        lblSMS_Len->setText(verdict.lengthLabel);
        // Kept in the box's own form, not CR LF, because the comparison below is with
        // toPlainText().
        m_smsTag = boxText;
        return;
    }
    MsgBox::show(verdict.refusal);
    // Setting the text runs this handler again for the restored text, which shows its figures.
    if (boxText != m_smsTag) {
        txtSMS->setPlainText(m_smsTag);
        txtSMS->moveCursor(QTextCursor::End);
    }
}

void frm통계::cob쿠폰_Click()
{
    if (로딩중)
        return;
    try {
        lbl쿠폰내용->clear();
        const int index = cob쿠폰->currentIndex();
        if (index >= 1) {
            // Entry 0 is no coupon, so entry 3 needs three coupons and reads item 2.
            if (index > m_coupons.size()) {
                logError(QStringLiteral("frm통계"), QStringLiteral("cob쿠폰_Click"), 3, 9, QStringLiteral("Subscript out of range"));
                return;
            }
            lbl쿠폰내용->setText(m_coupons.at(index - 1).description);
            // A coupon makes the message "LMS" however short its text is.
            lblSMS_LMS->setText(QStringLiteral("LMS"));
            return;
        }
        applyLengthRule(kNoCouponLimit);
    } catch (const std::exception& error) {
        logException(QStringLiteral("frm통계"), QStringLiteral("cob쿠폰_Click"), 0, error);
    }
}

void frm통계::sendMessage()
{
    SendInput input;
    input.recipients = recipientsOf(*SPR[0]);
    input.text = messageText(txtSMS->toPlainText());
    input.classLabel = lblSMS_LMS->text();
    input.groupText = lblInfo->text();
    input.couponIndex = cob쿠폰->currentIndex();
    for (const StatCoupon& coupon : m_coupons)
        input.couponNums << coupon.num;
    // An index past the list leaves the text empty here; Send_문자 refuses it before any request.
    if (input.couponIndex >= 1 && input.couponIndex <= m_coupons.size())
        input.couponText = m_coupons.at(input.couponIndex - 1).description;
    SendHooks hooks;
    hooks.showCount = [this](int count) { lbl전송대상->setText(selectedMembersText(count)); };
    hooks.showWait = [this] { picWait->start(); };
    // This also runs when a check fails before showWait, so stop() can come without start().
    hooks.hideWait = [this] { picWait->stop(); };
    statistics::Send_문자(m_session.login(), input, hooks);
}

} // namespace tn::statistics
