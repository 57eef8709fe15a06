#include "shell/login_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/program_name.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/secrets.h"
#include "foundation/session/shop_session.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shell/login_background.h"
#include "shell/program_end.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace tn {

namespace {
constexpr int kWidth = 386;
constexpr int kHeight = 524;
const QString kModule = QStringLiteral("frmLogin");
} // namespace

// How the login window's controls look over the skin: "*" for each character of the password,
// no face of its own for the login button (the background carries it), and the skin's two
// pictures for the toggles. Drawn by a style of the window's own: a style sheet would cost the
// program's start about a tenth of its time.
class LoginSkinStyle : public QProxyStyle
{
public:
    explicit LoginSkinStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    // The toggles' pictures, unchecked and checked.
    void setTogglePictures(QPixmap off, QPixmap on)
    {
        m_off = std::move(off);
        m_on = std::move(on);
    }
    bool hasTogglePictures() const { return !m_off.isNull() && !m_on.isNull(); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (hasTogglePictures()) {
            switch (metric) {
            case PM_IndicatorWidth: return m_off.width();
            case PM_IndicatorHeight: return m_off.height();
            case PM_CheckBoxLabelSpacing: return 0;
            default: break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox && hasTogglePictures()) {
            painter->drawPixmap(option->rect.topLeft(), option->state & State_On ? m_on : m_off);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The login button is only given this style over a skin, whose button it leaves as it
        // is; while pressed, the skin's button is shaded a little.
        if (element == CE_PushButton) {
            if (option->state & State_Sunken)
                painter->fillRect(option->rect, QColor(0, 0, 0, 24));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    QPixmap m_off;
    QPixmap m_on;
};

frmLogin::frmLogin(Round round, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , 재로그인(round == Round::Again)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(programName());
    setFixedSize(kWidth, kHeight);

    // The skin's background is decoded on a thread from the program's start (or, when this is
    // not the first login window, beside the making of the controls); the first showing takes
    // it. A missing picture keeps the built-in look.
    if (const QString background = skinPicturePath(loginBackgroundName()); !background.isEmpty())
        m_backgroundReading = readLoginBackground(background);

    const QFont boxFont(QStringLiteral("나눔고딕 ExtraBold"), 14);
    ID = new QLineEdit(this);
    ID->setObjectName(QStringLiteral("ID"));
    ID->setGeometry(76, 213, 267, 38);
    ID->setFont(boxFont);
    PW = new QLineEdit(this);
    PW->setObjectName(QStringLiteral("PW"));
    PW->setGeometry(76, 289, 267, 38);
    PW->setFont(boxFont);
    m_skinStyle = new LoginSkinStyle(this);
    PW->setStyle(m_skinStyle);
    PW->setEchoMode(QLineEdit::Password);

    const std::array<int, 2> toggleLeft {77, 190};
    const std::array<QString, 2> toggleCaption {QStringLiteral("아이디 저장"), QStringLiteral("자동 로그인")};
    for (int i = 0; i < 2; ++i) {
        chkLoadValue[i] = new QCheckBox(toggleCaption[i], this);
        chkLoadValue[i]->setObjectName(QStringLiteral("chkLoadValue_%1").arg(i));
        chkLoadValue[i]->setGeometry(toggleLeft[i], 357, 110, 29);
        connect(chkLoadValue[i], &QCheckBox::clicked, this, [this, i] { chkLoadValue_Click(i); });
    }

    lblLogin = new QPushButton(this);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    lblLogin->setGeometry(40, 439, 305, 51);
    lblLogin->setAutoDefault(false);
    lblLogin->setDefault(false);
    lblLogin->setCursor(Qt::PointingHandCursor);
    connect(lblLogin, &QPushButton::clicked, this, [this] { lblLogin_Click(); });

    picWait = new WaitPicture(this, QSize(100, 100), QStringLiteral("로그인 중"));
    imgWait = picWait->imgWait();

    for (QWidget* control : {static_cast<QWidget*>(ID), static_cast<QWidget*>(PW), static_cast<QWidget*>(lblLogin),
                             static_cast<QWidget*>(chkLoadValue[0]), static_cast<QWidget*>(chkLoadValue[1])})
        control->installEventFilter(this);
}

void frmLogin::Form_Load()
{
    try {
        placeOver(this, nullptr);

        if (m_backgroundReading.valid())
            m_background = QPixmap::fromImage(m_backgroundReading.get());
        const bool skinned = !m_background.isNull();
        lblLogin->setText(skinned ? QString() : QStringLiteral("로그인"));
        if (skinned) {
            for (QCheckBox* toggle : chkLoadValue)
                toggle->setText({});
            lblLogin->setStyle(m_skinStyle);
        }
        loadToggleSkin();

        picWait->readSkin();
        FormRound(this, 60);

        lblLogin->setEnabled(false);
        ID->clear();
        PW->clear();
        chkLoadValue[0]->setChecked(false);
        chkLoadValue[1]->setChecked(false);

        // After a logout the remembered login is not used: the shop that logs in may be another.
        m_memory = 재로그인 ? LoginMemory {} : readLoginMemory();
        chkLoadValue[0]->setChecked(m_memory.remember);
        chkLoadValue[1]->setChecked(m_memory.automatic);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
}

// The two state pictures of chkLoadValue(0), given to both toggles; without them the toggles
// stay plain check boxes.
void frmLogin::loadToggleSkin()
{
    const QString off = skinPicturePath(QStringLiteral("chkLoadValue_off.png"));
    const QString on = skinPicturePath(QStringLiteral("chkLoadValue_on.png"));
    if (off.isEmpty() || on.isEmpty())
        return;
    m_skinStyle->setTogglePictures(QPixmap::fromImage(readLoginPicture(off)), QPixmap::fromImage(readLoginPicture(on)));
    if (!m_skinStyle->hasTogglePictures())
        return;
    for (QCheckBox* toggle : chkLoadValue) {
        toggle->setText({});
        toggle->setStyle(m_skinStyle);
        toggle->resize(29, 29);
    }
}

void frmLogin::Form_Activate()
{
    try {
        if (!takeFirstActivation(첫활성화, kModule))
            return;
        if (m_memory.remember) {
            ID->setText(m_memory.id);
            PW->setText(m_memory.password);
        }
        if (m_memory.automatic && m_memory.passwordLost) {
            // Sending an empty password would only spend one of the three tries.
            MsgLog(QStringLiteral("  [frmLogin→Form_Activate] 저장된 비밀번호를 이 사용자의 키로 풀 수 없어 자동 로그인하지 않음"));
            lblLogin->setEnabled(true);
            PW->setFocus();
        } else if (m_memory.automatic) {
            ID->setEnabled(false);
            PW->setEnabled(false);
            // The automatic login starts a moment after the window is up, so it is seen first.
            postAfterPress(this, 100, [this] { lblLogin_Click(); });
        } else {
            lblLogin->setEnabled(true);
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Activate"), 0, error);
    }
}

void frmLogin::chkLoadValue_Click(int index)
{
    try {
        // Logging in by itself needs the remembered ID and password.
        if (index == 1)
            chkLoadValue[0]->setChecked(true);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("chkLoadValue_Click"), 0, error);
    }
}

bool frmLogin::Form_KeyPress(QObject* watched, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    try {
        if (watched == PW) {
            if (lblLogin->isEnabled())
                lblLogin_Click();
        } else {
            SendKeysW10(QStringLiteral("{TAB}"));
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_KeyPress"), 0, error);
    }
    return true;
}

void frmLogin::lblLogin_Click()
{
    // Enter in PW and a click may both arrive while a login is under way.
    if (m_busy)
        return;
    m_busy = true;
    LoginReply reply;
    const bool hostMissing = !serviceHostConfigured();
    try {
        picWait->start();
        reply = requestLogin(ID->text(), PW->text());
    } catch (const std::exception& error) {
        // The login skips a failing step; an answer that never came is a failed login.
        MsgLog(QStringLiteral("logins() ... ") + QString::fromUtf8(error.what()), QStringLiteral("_WinHttp"));
    }
    const ServiceAnswer& answer = reply.answer;
    if (answer.writeSucceeded()) {
        // The window and its wait sign stay up through the loads that follow the login.
        successPath(answer.text, reply.serverUrl);
        picWait->stop();
        m_busy = false;
        return;
    }
    picWait->stop();
    m_busy = false;
    if (hostMissing) {
        failurePath(QStringLiteral("서비스 주소가 설정되지 않았습니다. 설정 파일을 확인해주세요."));
    } else if (!answer.answered()) {
        // A refused certificate, a missing library or a service out of reach is no wrong
        // password: typing it again would not help.
        MsgLog(QStringLiteral("logins() ... 서비스에 연결하지 못했습니다: ") + answer.failure, QStringLiteral("_WinHttp"));
        failurePath(unansweredLoginText(answer.fault));
    } else {
        failurePath(QStringLiteral("로그인에 실패했습니다."));
    }
}

void frmLogin::successPath(const QString& answer, const QString& serverUrl)
{
    const bool remember = chkLoadValue[0]->isChecked();
    const bool automatic = chkLoadValue[1]->isChecked();
    const QString id = ID->text();
    const QString password = PW->text();
    // Every step runs even when one before it failed; each failure is logged.
    const auto step = [](const QString& name, const auto& run) {
        try {
            run();
        } catch (const std::exception& error) {
            logException(kModule, name, 0, error);
        }
    };
    step(QStringLiteral("LoginMemory"), [&] { writeLoginMemory(remember, automatic, id, password); });
    step(QStringLiteral("lblLogin_Click"), [&] {
        m_session = std::make_unique<ShopSession>(applySuccessfulLogin(answer, id, password, serverUrl));
    });
    // The password's characters are the login values' alone from here on, and wiped when the
    // logout lets them go; the remembered one is let go with them.
    PW->setText(QString());
    wipeSecret(m_memory.password);

    // The login window stays in front with its wait sign while the shop's tables load: no
    // moment of the sign-in leaves the screen without a window.
    ID->setEnabled(false);
    PW->setEnabled(false);
    lblLogin->setEnabled(false);
    picWait->start();
    if (m_session)
        runAfterLoginLoads(*m_session);
    if (programEnding()) {
        hide();
        reject();
        return;
    }

    step(QStringLiteral("lblLogin_Click"), [&] {
        if (LoginFlow::setLogoutLabel)
            LoginFlow::setLogoutLabel(QStringLiteral("로그아웃"), kLogoutLabelColour);
        if (재로그인) {
            if (LoginFlow::onSignedInAgain)
                LoginFlow::onSignedInAgain(m_session ? m_session->login().StoreName : QString(), versionLabelText());
            return;
        }
        // The points are asked for while this window is still up: the main window, once shown,
        // is painted at once and waits for nothing.
        // The counts stay blank when the points did not come: a failed request is no "0 left".
        const Loaded<qint64> points =
            m_session ? VLM_남은문자(m_session->login()) : Loaded<qint64>(std::unexpected(QStringLiteral("로그인 없음")));
        if (LoginFlow::onSignedIn)
            LoginFlow::onSignedIn(std::move(m_session));
        if (points && LoginFlow::showMessagePoints)
            LoginFlow::showMessagePoints(messagePointLabels(*points));
    });
    hide();
    accept();
}

void frmLogin::failurePath(const QString& message)
{
    if (registerLoginFailure() >= kLoginFailuresToEnd) {
        MsgBox::show(QStringLiteral("로그인에 3번 실패하여 종료합니다."), MsgButtons::Ok, MsgIcon::Critical);
        hide();
        endProgramNow(kEndThirdLoginFailure);
        reject();
        return;
    }
    MsgBox::show(message, MsgButtons::Ok, MsgIcon::None);
    if (재로그인 && LoginFlow::setLogoutLabel)
        LoginFlow::setLogoutLabel(QStringLiteral("로그인"), kLoginLabelColour);
    ID->setEnabled(true);
    PW->setEnabled(true);
    lblLogin->setEnabled(true);
}

frmLogin::~frmLogin() = default;

std::unique_ptr<ShopSession> frmLogin::takeSession()
{
    return std::move(m_session);
}

bool frmLogin::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && Form_KeyPress(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmLogin::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmLogin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull()) {
        painter.drawPixmap(rect(), m_background);
        return;
    }
    // The built-in look when the skin has no background picture.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0, 141, 238));
    gradient.setColorAt(1, QColor(0, 70, 140));
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("나눔고딕 ExtraBold"), 26);
    painter.setFont(title);
    painter.drawText(QRect(0, 70, width(), 70), Qt::AlignCenter, programName());
    QFont caption(QStringLiteral("나눔고딕"), 11);
    painter.setFont(caption);
    painter.drawText(QRect(76, 188, 267, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("아이디"));
    painter.drawText(QRect(76, 264, 267, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("비밀번호"));
}

std::unique_ptr<ShopSession> runReLogin(QWidget* parent)
{
    frmLogin login(frmLogin::Round::Again, parent);
    login.armFirstActivation();
    login.exec();
    return login.takeSession();
}

} // namespace tn
