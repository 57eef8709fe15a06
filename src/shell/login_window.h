#pragma once

#include "shell/login.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

#include <array>
#include <future>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tn {

class LoginSkinStyle;
class ShopSession;
class WaitPicture;

// The login window: asks for the shop's ID and password, signs in, remembers the login on
// request (and signs in by itself at the next start when asked to), then runs the after-login
// loads and hands over to the main window through LoginFlow. Shown modeless at start-up and
// modal (exec) from the main window after a logout.
class frmLogin : public QDialog
{
public:
    // The run's first login, or a login again after a logout (the remembered login is then not
    // read).
    enum class Round
    {
        First,
        Again,
    };

    explicit frmLogin(Round round = Round::First, QWidget* parent = nullptr);
    ~frmLogin() override;

    // The session of a login again that succeeded; none before, or after a failure. The first
    // login of the run hands its session on through LoginFlow::onSignedIn instead.
    std::unique_ptr<ShopSession> takeSession();

    // Set by the opener before showing: the next activation is the first.
    void armFirstActivation() { 첫활성화 = true; }

    void Form_Load();
    void Form_Activate();
    void chkLoadValue_Click(int index);
    void lblLogin_Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool Form_KeyPress(QObject* watched, int key);
    void successPath(const QString& answer, const QString& serverUrl);
    void failurePath(const QString& message);
    void loadToggleSkin();

    QLineEdit* ID = nullptr;
    QLineEdit* PW = nullptr;
    QPushButton* lblLogin = nullptr;
    std::array<QCheckBox*, 2> chkLoadValue {};
    WaitPicture* picWait = nullptr;
    QLabel* imgWait = nullptr;

    // The window's own look of its password, login button and toggles.
    LoginSkinStyle* m_skinStyle = nullptr;
    bool 첫활성화 = true;
    const bool 재로그인;
    LoginMemory m_memory;
    std::unique_ptr<ShopSession> m_session;
    std::future<QImage> m_backgroundReading;
    QPixmap m_background;
    bool m_loaded = false;
    bool m_busy = false;
};

// The login again after a logout, modal over the main window: the session of the shop it signed
// in, or none when it closed without a login.
std::unique_ptr<ShopSession> runReLogin(QWidget* parent);

} // namespace tn
