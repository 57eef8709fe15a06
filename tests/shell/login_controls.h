#pragma once

#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace tn::test {

// The login window's controls, found by the names they carry: the ID and password boxes, the
// login button and the two toggles (0: 아이디 저장, 1: 자동 로그인).
inline QLineEdit* loginId(const QWidget& login) { return namedChild<QLineEdit>(login, "ID"); }
inline QLineEdit* loginPassword(const QWidget& login) { return namedChild<QLineEdit>(login, "PW"); }
inline QPushButton* loginButton(const QWidget& login) { return namedChild<QPushButton>(login, "lblLogin"); }
inline QCheckBox* loginToggle(const QWidget& login, int index)
{
    return namedChild<QCheckBox>(login, QStringLiteral("chkLoadValue_%1").arg(index));
}

// Types the ID and the password and presses the login button, as a user signs in.
inline void signIn(QWidget& login, const QString& id, const QString& password)
{
    loginId(login)->setText(id);
    loginPassword(login)->setText(password);
    press(loginButton(login));
}

} // namespace tn::test
