/*
 * Supplies empty dialogs for the registration, detail and statistics windows a board opens.
 * boardStandIns() fills the board's table of creators; each creator makes a dialog under the real
 * window's name, arms its first activation and stores its arguments in public members. The board
 * then runs the dialog as its own, and a test finds it by object name and reads those members.
 */
#include "testsupport/standins/board_standin_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn::board {

BoardDialogStandIn::BoardDialogStandIn(const QString& windowName, QWidget* parent) : QDialog(parent)
{
    setObjectName(windowName);
    setWindowTitle(windowName);
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Plain text, so a title that holds markup is shown character by character.
    lblTitle->setTextFormat(Qt::PlainText);
    layout->addWidget(lblTitle);
    auto* close = new QPushButton(QStringLiteral("닫 기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close);
    // Closing accepts, so a board that runs the dialog with exec() gets Accepted.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(360, 160);
}

void BoardDialogStandIn::setTitleText(const QString& title)
{
    lblTitle->setText(title);
}

} // namespace tn::board

namespace tn::test {

board::BoardDialogs boardStandIns()
{
    using board::BoardDialogStandIn;
    board::BoardDialogs dialogs;
    dialogs.createRegistration = [](ShopSession& session, QWidget* parent, const board::PartySizeUse& party) -> QDialog* {
        auto* standIn = new BoardDialogStandIn(QStringLiteral("frm웨이팅_수기등록"), parent);
        standIn->armFirstActivation();
        // Only the address is kept, so the session must outlive the dialog; party is a copy, and
        // later changes on the board do not show in it.
        standIn->session = &session;
        standIn->party = party;
        return standIn;
    };
    dialogs.createDetail = [](ShopSession& session, QWidget* parent, const board::PartySizeUse& party, int 대기번호,
                              const QString& title) -> QDialog* {
        auto* standIn = new BoardDialogStandIn(QStringLiteral("frm웨이팅_수정"), parent);
        standIn->armFirstActivation();
        standIn->session = &session;
        standIn->party = party;
        standIn->대기번호 = 대기번호;
        standIn->setTitleText(title);
        return standIn;
    };
    // This creator gets no session, party or number, so those members keep their defaults here:
    // session is null and 대기번호 is 0.
    dialogs.createStatistics = [](QWidget* parent, const QString& 통계구분) -> QDialog* {
        auto* standIn = new BoardDialogStandIn(QStringLiteral("frm통계"), parent);
        standIn->armFirstActivation();
        standIn->통계구분 = 통계구분;
        return standIn;
    };
    return dialogs;
}

} // namespace tn::test
