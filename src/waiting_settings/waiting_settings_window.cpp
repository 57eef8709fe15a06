/*
 * Runs the waiting settings page, whose four sections (options, hours, notice switches, template)
 * each have a load, a save and a flag telling whether the last load succeeded. The activation that
 * finds 첫활성화 set loads the first three and then opens the first template tab. A save sends what
 * the controls show and, when it went through, runs its section's load again, so the page ends up
 * showing the service's values. The flags shut the save buttons of sections that did not load,
 * which keeps stale or default values from overwriting the stored ones.
 */
#include "waiting_settings/waiting_settings_window.h"

#include "foundation/error_report.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/transfers.h"
#include "foundation/session/shop_session.h"
#include "foundation/service/writes.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/typed_checks.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_settings/settings_look_gui.h"
#include "waiting_settings/waiting_settings_requests.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace tn {

using namespace settings;

namespace {

const QString kModule = QStringLiteral("frm설정_웨이팅");
const QString kSaveFailed = QStringLiteral("저장실패, 잠시후 다시 이용해주세요.");
const QString kLoadFailed = QStringLiteral("설정을 불러오지 못했습니다. 잠시 후 다시 시도해주세요.");
const QString kTemplateLoadFailed = QStringLiteral("템플릿을 불러오지 못했습니다.");

// The save buttons of the four sections.
constexpr int kOptionsSave = 6;
// These numbers are indexes into CMD and come back as plain cases in CMD_Click, so captions,
// places and cases have to be renumbered together.
constexpr int kHoursSave = 8;
constexpr int kSwitchesSave = 9;
constexpr int kTemplateSave = 10;
const QColor kGreyFrame(234, 234, 234);
// The unchosen template tabs: grey, and still read at a glance on their white.
const QColor kGreyText(102, 102, 102);

frm설정_웨이팅::CommentOpener& commentOpener()
{
    // One opener serves the whole program. Being local to the function, it is created on first use
    // and is empty until setCommentOpener fills it.
    static frm설정_웨이팅::CommentOpener opener;
    return opener;
}

void select(QComboBox* combo, int index)
{
    // An index without an item leaves the list as it is. Passing -1 on to Qt would blank the list,
    // and the next save would then send -1.
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

void logLine(const QString& what)
{
    // Opens the bracket that the caller's text closes: "Form_Load] Enter" gives "
    // [frm설정_웨이팅→Form_Load] Enter".
    MsgLog(QStringLiteral("  [") + kModule + QStringLiteral("→") + what);
}

} // namespace

frm설정_웨이팅::frm설정_웨이팅(ShopSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    // Set before any control exists and cleared at the end of Form_Activate, so that the 24-hour
    // box does not act on the lists while the page is built and first loaded.
    로딩중 = true;
    logLine(QStringLiteral("Form_Load] Enter"));
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("웨이팅설정"));
    try {
        if (QWidget* main = mainWindowToDim())
            setWindowIcon(main->windowIcon());
        // Page sizes are in twips and the cast cuts off the fraction: 15368 twips at 15 per pixel
        // give 1024 pixels. The controls below use fixed pixel positions inside this area.
        setFixedSize(int(Env.PageWidth / Env.TwipsPerPixelX), int(Env.PageHeight / Env.TwipsPerPixelY));
        // Has to come before the skin and the list calls, which use picWait and the hour lists
        // made in it.
        buildUi();
        Func_ReadSkin();
        ComboDisplayNo2(this, cob매장_시작_시, 25);
        ComboDisplayNo2(this, cob매장_종료_시, 25);
        // Enter starts a new line in the four multi-line boxes only.
        installEnterMovesToNextField(this, {txt웨이팅안내, txt접수완료안내, txt머리말, txt꼬리말});
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
}

frm설정_웨이팅::~frm설정_웨이팅() = default;

void frm설정_웨이팅::setCommentOpener(CommentOpener opener)
{
    // Replaces the opener for every page, including those already open, since they look it up at
    // each press.
    commentOpener() = std::move(opener);
}

void frm설정_웨이팅::buildUi()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    buildOptionsSection();
    buildHoursSection();
    buildNoticeSection();

    // Captions and places are matched by position, and the loop runs over the size of CMD, so each
    // button needs an entry in both arrays.
    const QString captions[] = {QStringLiteral("기본설정"), QStringLiteral("예약설정"), QStringLiteral("포장설정"),
                                QStringLiteral("웨이팅설정"), QStringLiteral("배달설정"), QStringLiteral("문자/카톡설정"),
                                QStringLiteral("저  장"), QStringLiteral("상용구 설정"), QStringLiteral("적  용"),
                                QStringLiteral("적  용"), QStringLiteral("저  장")};
    const QRect places[] = {{10, 700, 160, 40},  {175, 700, 160, 40}, {340, 700, 160, 40}, {505, 700, 160, 40},
                            {670, 700, 160, 40}, {835, 700, 160, 40}, {15, 595, 240, 45},  {270, 595, 240, 45},
                            {910, 55, 95, 32},   {910, 110, 95, 32}, {540, 595, 467, 45}};
    for (int i = 0; i < int(CMD.size()); ++i) {
        CMD[size_t(i)] =
            panelButton(this, QStringLiteral("CMD_%1").arg(i), captions[i], places[i], {.font = panelFont()});
        connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
        // The first six form a row that is never shown.
        CMD[size_t(i)]->setVisible(i >= 6);
    }
    // Made last, after all the controls it has to cover while a request runs.
    picWait = makeWaitPicture(this);
    // Needs the finished CMD array. From here on a save button is open just when its section's
    // flag is set.
    showSavesAllowed();
}

void frm설정_웨이팅::buildOptionsSection()
{
    plainLabel(this, QStringLiteral("웨이팅 안내\n(웹접수화면)"), {15, 15, 100, 90}, Qt::AlignCenter);
    txt웨이팅안내 = placedTextBox(this, QStringLiteral("txt웨이팅안내"), {120, 15, 390, 90});
    plainLabel(this, QStringLiteral("접수완료\n안       내"), {15, 115, 100, 70}, Qt::AlignCenter);
    txt접수완료안내 = placedTextBox(this, QStringLiteral("txt접수완료안내"), {120, 115, 390, 70});

    plainLabel(this, QStringLiteral("접수시 인원 방식 :"), {15, 195, 150, 28}, kLabelLeft);
    // The order of the items is part of the protocol: the index is sent as persontype, so 남녀 goes
    // out as "1". Reordering or inserting items would change the meaning of stored values.
    cob인원구분 = placedComboBox(this, QStringLiteral("cob인원구분"),
                                 {QStringLiteral("총인원"), QStringLiteral("남녀"), QStringLiteral("대/소인")}, 0,
                                 {170, 195, 150, 28});

    // Kept for the save, not shown on the page.
    txt노쇼한계 = placed(new QLineEdit(this), QStringLiteral("txt노쇼한계"), {170, 700, 60, 28});
    txt노쇼한계->hide();

    plainLabel(this, QStringLiteral("1팀당 소요시간 :"), {15, 230, 150, 28}, kLabelLeft);
    txt팀당 = placed(new QLineEdit(this), QStringLiteral("txt팀당"), {170, 230, 60, 28});
    plainLabel(this, QStringLiteral("분 ( 예상 대기시간 산정시 필요 )"), {235, 230, 275, 28}, kLabelLeft);

    plainLabel(this, QStringLiteral("접수 유형 :"), {15, 265, 150, 28}, kLabelLeft);
    opt접수유형_웨이팅접수 = placed(new QRadioButton(QStringLiteral("웨이팅 접수 (기본)"), this),
                                  QStringLiteral("opt접수유형_웨이팅접수"), {170, 265, 150, 28});
    // Radio buttons with the same parent exclude each other, so one of the two is checked from the
    // start. setOptions relies on this when it checks the chosen one and leaves the other alone.
    opt접수유형_웨이팅접수->setChecked(true);
    opt접수유형_좌석배정_계산하기 = placed(new QRadioButton(QStringLiteral("좌석배정 / 계산하기 기능 사용"), this),
                                         QStringLiteral("opt접수유형_좌석배정_계산하기"), {320, 265, 200, 28});

    plainLabel(this, QStringLiteral("GPS 사용 :"), {15, 300, 150, 28}, kLabelLeft);
    chkGPS사용 = placed(new QCheckBox(QString(), this), QStringLiteral("chkGPS사용"), {170, 300, 30, 28});
    txtGPS적용거리 = placed(new QLineEdit(this), QStringLiteral("txtGPS적용거리"), {205, 300, 70, 28});
    plainLabel(this, QStringLiteral("m 이내"), {280, 300, 60, 28}, kLabelLeft);

    chk테블릿_웨이팅_접수버튼_스킵 = placed(new QCheckBox(QStringLiteral("테블릿 웨이팅 접수버튼 스킵 사용"), this),
                                          QStringLiteral("chk테블릿_웨이팅_접수버튼_스킵"), {15, 335, 250, 28});
    chk인원사용 = placed(new QCheckBox(QStringLiteral("웨이팅 인원 사용"), this), QStringLiteral("chk인원사용"),
                         {270, 335, 240, 28});
    chk접수010X = placed(new QCheckBox(QStringLiteral("접수시 010 표시 안하기"), this), QStringLiteral("chk접수010X"),
                         {15, 370, 250, 28});
    chk폰번호_마스킹 = placed(new QCheckBox(QStringLiteral("테블릿 휴대폰번호 마스킹 처리"), this),
                              QStringLiteral("chk폰번호_마스킹"), {270, 370, 240, 28});
    chk자동알림 = placed(new QCheckBox(QStringLiteral("자동알림 사용"), this), QStringLiteral("chk자동알림"),
                         {15, 405, 130, 28});
    txt자동알림 = placed(new QLineEdit(this), QStringLiteral("txt자동알림"), {150, 405, 50, 28});
    plainLabel(this, QStringLiteral("팀 남았을 때 자동 카톡 알림"), {205, 405, 250, 28}, kLabelLeft);
    chk현장접수 = placed(new QCheckBox(QStringLiteral("현장접수 기능 사용"), this), QStringLiteral("chk현장접수"),
                         {15, 440, 250, 28});
    chk어플접수 = placed(new QCheckBox(QStringLiteral("고객용 앱으로 접수 가능"), this), QStringLiteral("chk어플접수"),
                         {270, 440, 240, 28});

    plainLabel(this, QStringLiteral("주문변경 :"), {15, 475, 100, 28}, kLabelLeft);
    txt주문변경 = placed(new QLineEdit(this), QStringLiteral("txt주문변경"), {120, 475, 50, 28});
    plainLabel(this, QStringLiteral("팀 이상 남을 경우"), {175, 475, 150, 28}, kLabelLeft);
    txt합석표시 = placed(new QLineEdit(this), QStringLiteral("txt합석표시"), {15, 510, 50, 28});
    plainLabel(this, QStringLiteral("명 이상시 합석 여부"), {70, 510, 150, 28}, kLabelLeft);
    chk합석선택 = placed(new QCheckBox(QStringLiteral("선택 표시"), this), QStringLiteral("chk합석선택"),
                         {225, 510, 120, 28});
    chk메뉴선택 = placed(new QCheckBox(QStringLiteral("웨이팅시 메뉴선택 필수 사용"), this), QStringLiteral("chk메뉴선택"),
                         {15, 545, 300, 28});
}

void frm설정_웨이팅::buildHoursSection()
{
    plainLabel(this, QStringLiteral("매       장\n운영시간"), {540, 15, 90, 72}, Qt::AlignCenter);
    plainLabel(this, QStringLiteral("시작 :"), {640, 15, 50, 32}, kLabelLeft);
    cob매장_시작_시 = placedComboBox(this, QStringLiteral("cob매장_시작_시"), hourItems(kOpenHourItems), 0, {695, 15, 120, 32});
    cob매장_시작_분 = placedComboBox(this, QStringLiteral("cob매장_시작_분"), minuteItems(), 0, {820, 15, 80, 32});
    chk24시간 = placed(new QCheckBox(QStringLiteral("24 시간"), this), QStringLiteral("chk24시간"), {905, 15, 100, 32});
    plainLabel(this, QStringLiteral("종료 :"), {640, 55, 50, 32}, kLabelLeft);
    // The closing list is longer because it runs into the next day: index 24 is "오후 12시" and index
    // 26 is "익일 2시". The minute lists count in tens, so index 3 is "30분".
    cob매장_종료_시 = placedComboBox(this, QStringLiteral("cob매장_종료_시"), hourItems(kCloseHourItems), 0, {695, 55, 120, 32});
    cob매장_종료_분 = placedComboBox(this, QStringLiteral("cob매장_종료_분"), minuteItems(), 0, {820, 55, 80, 32});
    // Programmatic changes count too: a reload that turns the box on disables the lists.
    connect(chk24시간, &QCheckBox::toggled, this, [this] { chk24시간_Click(); });
}

void frm설정_웨이팅::buildNoticeSection()
{
    plainLabel(this, QStringLiteral("문자/카톡\n설         정"), {540, 100, 90, 50}, Qt::AlignCenter);
    // This order belongs to the switches and differs from that of the template tabs below: index 1
    // is 고객호출 here but 안내 there. An index of one row must not be used for the other.
    const QString captions[] = {QStringLiteral("접수"), QStringLiteral("고객호출"), QStringLiteral("접수취소"),
                                QStringLiteral("안내")};
    const int lefts[] = {635, 690, 775, 860};
    const int widths[] = {55, 85, 85, 48};
    for (int i = 0; i < 4; ++i)
        알림문자[size_t(i)] =
            placed(new QCheckBox(captions[i], this), QStringLiteral("알림문자_%1").arg(i), {lefts[i], 110, widths[i], 32});

    // The captions have to agree with templateKind, which CMD2_Click asks for the kind of the same
    // index.
    const QString kinds[] = {QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("고객호출"),
                             QStringLiteral("접수취소")};
    for (int i = 0; i < 4; ++i) {
        // Steps of 117 with a width of 116 leave one pixel between tabs. The fourth starts at 891
        // and ends at 1007, level with the text boxes under it.
        CMD2[size_t(i)] = colouredPanel(this, QStringLiteral("CMD2_%1").arg(i), kinds[i], {540 + i * 117, 165, 116, 36},
                                        kGreyFrame, 1);
        connect(CMD2[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD2_Click(i); });
    }
    plainLabel(this, QStringLiteral("머리말"), {540, 210, 80, 28}, kLabelLeft);
    txt머리말 = placedTextBox(this, QStringLiteral("txt머리말"), {540, 240, 467, 160});
    plainLabel(this, QStringLiteral("꼬리말"), {540, 405, 80, 28}, kLabelLeft);
    txt꼬리말 = placedTextBox(this, QStringLiteral("txt꼬리말"), {540, 435, 467, 150});
}

// A skin that cannot be read is logged and reported as false, and the page goes on without it.
bool frm설정_웨이팅::Func_ReadSkin()
{
    try {
        picWait->readSkin();
        return true;
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Func_ReadSkin"), 0, error);
        return false;
    }
}

void frm설정_웨이팅::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every showing comes through here, but Form_Activate returns at once unless 첫활성화 has been set
    // again.
    Form_Activate();
}

void frm설정_웨이팅::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, kModule))
        return;
    QStringList failuresSaid;
    // While this pointer is set, sayLoadFailed shows a text once: if all three loads fail, the
    // user answers one message instead of three. The guard is declared after the list and so runs
    // before the list is destroyed, also on an exception, leaving no dangling pointer.
    m_failuresSaid = &failuresSaid;
    auto sayEachOnce = qScopeGuard([this] { m_failuresSaid = nullptr; });
    try {
        // A 종료 answered while one of the loads is on its way ends the program: the loads after
        // it would only be refused, and the panels drawn for nobody.
        for (const auto step : {&frm설정_웨이팅::Load_설정, &frm설정_웨이팅::Load_설정_매장운영시간,
                                &frm설정_웨이팅::Load_설정_카톡}) {
            if (transfersRefused())
                break;
            (this->*step)();
        }
        // Colours the tabs and loads the template of 접수. It is left out under the same condition
        // as the loads above.
        if (!transfersRefused())
            CMD2_Click(0);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Activate"), 0, error);
    }
    // Reached after a caught exception too, as otherwise the 24-hour box would stay without effect
    // for as long as the page lives.
    로딩중 = false;
    // The box was set while its clicks were silenced.
    applyAllDayRule();
}

void frm설정_웨이팅::sayLoadFailed(const QString& text)
{
    // Outside the first activation there is no list, so a failed reload after a save or a tab
    // change is said each time.
    if (m_failuresSaid) {
        if (m_failuresSaid->contains(text))
            return;
        m_failuresSaid->append(text);
    }
    MsgBox::show(text, MsgButtons::Ok, MsgIcon::Warning);
}

bool frm설정_웨이팅::saveAllowed(int index) const
{
    // Buttons without a section behind them, such as the canned phrases, are not tied to any load.
    switch (index) {
    case kOptionsSave: return m_optionsLoaded;
    case kHoursSave: return m_hoursLoaded;
    case kSwitchesSave: return m_switchesLoaded;
    case kTemplateSave: return m_templateLoaded;
    default: return true;
    }
}

void frm설정_웨이팅::showSavesAllowed()
{
    for (const int index : {kOptionsSave, kHoursSave, kSwitchesSave, kTemplateSave}) {
        // The button being pressed is left alone, because runButtonPress settles it at the end by
        // asking saveAllowed. While the hours save runs, for instance, its reload updates buttons
        // 6, 9 and 10 but not 8.
        if (index != m_running)
            CMD[size_t(index)]->setEnabled(saveAllowed(index));
    }
}

// --- waiting options ------------------------------------------------------------------------

WaitingOptions frm설정_웨이팅::options() const
{
    // Serves the save and also the load, which reads the answer over these values. An option
    // forgotten here would go out with its default at the next save, so a new one needs a line
    // here, in setOptions and in the table of fields.
    WaitingOptions o;
    o.waitText = txt웨이팅안내->toPlainText();
    o.waitScm = txt접수완료안내->toPlainText();
    o.personType = cob인원구분->currentIndex();
    o.waitNoShow = txt노쇼한계->text();
    o.waitMinute = txt팀당->text();
    o.seatAssignment = opt접수유형_좌석배정_계산하기->isChecked();
    o.gps = chkGPS사용->isChecked();
    o.gpsMetres = txtGPS적용거리->text();
    o.tabletSkip = chk테블릿_웨이팅_접수버튼_스킵->isChecked();
    o.personUse = chk인원사용->isChecked();
    o.hide010 = chk접수010X->isChecked();
    o.autoAlarm = chk자동알림->isChecked();
    o.autoAlarmTeams = txt자동알림->text();
    o.onSite = chk현장접수->isChecked();
    o.app = chk어플접수->isChecked();
    o.masking = chk폰번호_마스킹->isChecked();
    o.orderChangeTeams = txt주문변경->text();
    o.tableCount = txt합석표시->text();
    o.tableCountShown = chk합석선택->isChecked();
    o.menuRequired = chk메뉴선택->isChecked();
    return o;
}

void frm설정_웨이팅::setOptions(const WaitingOptions& o)
{
    // Only what changed is written, so the cursor of an untouched box stays where it was.
    auto setText = [](QPlainTextEdit* box, const QString& text) {
        if (box->toPlainText() != text)
            box->setPlainText(text);
    };
    setText(txt웨이팅안내, o.waitText);
    setText(txt접수완료안내, o.waitScm);
    // A person type without an item keeps the present choice instead of emptying the list.
    select(cob인원구분, o.personType);
    txt노쇼한계->setText(o.waitNoShow);
    txt팀당->setText(o.waitMinute);
    (o.seatAssignment ? opt접수유형_좌석배정_계산하기 : opt접수유형_웨이팅접수)->setChecked(true);
    chkGPS사용->setChecked(o.gps);
    txtGPS적용거리->setText(o.gpsMetres);
    chk테블릿_웨이팅_접수버튼_스킵->setChecked(o.tabletSkip);
    chk인원사용->setChecked(o.personUse);
    chk접수010X->setChecked(o.hide010);
    chk자동알림->setChecked(o.autoAlarm);
    txt자동알림->setText(o.autoAlarmTeams);
    chk현장접수->setChecked(o.onSite);
    chk어플접수->setChecked(o.app);
    chk폰번호_마스킹->setChecked(o.masking);
    txt주문변경->setText(o.orderChangeTeams);
    txt합석표시->setText(o.tableCount);
    chk합석선택->setChecked(o.tableCountShown);
    chk메뉴선택->setChecked(o.menuRequired);
}

bool frm설정_웨이팅::Load_설정()
{
    try {
        // Dropped before the request and set again only by a good answer, so an exception on the
        // way leaves the save shut.
        m_optionsLoaded = false;
        showSavesAllowed();
        Loaded<WaitingOptions> read;
        {
            // The block ends the wait picture before anything is said, so that a failure message
            // does not appear over it.
            WaitShown wait(picWait);
            // Read once the wait picture is up, as the answer is read over what is shown then.
            read = loadWaitingOptions(m_session.login(), options());
            m_optionsLoaded = read.has_value();
        }
        showSavesAllowed();
        if (read)
            setOptions(*read);
        else
            sayLoadFailed(kLoadFailed);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_설정"), 0, error);
    }
    // The return value says nothing about success; m_optionsLoaded does.
    return true;
}

bool frm설정_웨이팅::Save_설정()
{
    try {
        // Its button is shut meanwhile: the failed load has been said.
        if (!m_optionsLoaded)
            return true;
        // The expected waiting time is reckoned from these minutes; the service stores letters as typed.
        if (!wholeNumberOrEmpty(txt팀당->text())) {
            // Nothing has been sent yet. The text is selected so that typing replaces it straight
            // away.
            MsgBox::show(QStringLiteral("소요시간을 숫자로 입력해주세요!"));
            txt팀당->setFocus();
            txt팀당->selectAll();
            return true;
        }
        if (!MsgBox::askYesNo(QStringLiteral("웨이팅설정을 저장하시겠습니까?")))
            return true;
        // Declared outside the block because the outcome is needed after the wait picture is gone;
        // Refused holds until postWrite has answered.
        WriteOutcome saved = WriteOutcome::Refused;
        {
            WaitShown wait(picWait);
            saved = saveWaitingOptions(m_session.login(), options());
        }
        // Without a reload the controls keep what the user typed, ready for another try.
        if (!reloadsAfter(saved, kSaveFailed))
            return true;
        Load_설정();
        // Runs after the reload so that the local file gets the value the service gave back. If
        // that reload failed, the controls still show what was just saved, and this is written
        // instead.
        writeReceptionType(options());
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_설정"), 0, error);
    }
    return true;
}

// --- opening hours --------------------------------------------------------------------------

OpeningHours frm설정_웨이팅::hours() const
{
    // The values follow the field order of OpeningHours, opening hour and minute before closing
    // hour and minute. Four of them are plain ints, so a swap would compile unnoticed.
    return {chk24시간->isChecked(), cob매장_시작_시->currentIndex(), cob매장_시작_분->currentIndex(),
            cob매장_종료_시->currentIndex(), cob매장_종료_분->currentIndex()};
}

void frm설정_웨이팅::setHours(const OpeningHours& h)
{
    select(cob매장_시작_시, h.openHour);
    select(cob매장_종료_시, h.closeHour);
    select(cob매장_시작_분, h.openMinute);
    select(cob매장_종료_분, h.closeMinute);
    // Comes after the lists because its toggled signal may apply the 24-hour rule: switching on
    // then puts all four lists to their first items. The other way round, the lists would be set
    // again after the rule had run.
    chk24시간->setChecked(h.allDay);
}

bool frm설정_웨이팅::Load_설정_매장운영시간()
{
    try {
        // As with the options, the flag falls before the request, so a load that fails or throws
        // leaves the hours save shut.
        m_hoursLoaded = false;
        showSavesAllowed();
        Loaded<OpeningHours> read;
        {
            WaitShown wait(picWait);
            // Read once the wait picture is up, as the answer is read over what is shown then.
            read = loadOpeningHours(m_session.login(), hours());
            m_hoursLoaded = read.has_value();
        }
        showSavesAllowed();
        // On failure the lists keep their old times, which stay visible but cannot be saved.
        if (read)
            setHours(*read);
        else
            sayLoadFailed(kLoadFailed);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_설정_매장운영시간"), 0, error);
    }
    return true;
}

bool frm설정_웨이팅::Save_설정_매장운영시간()
{
    try {
        if (!m_hoursLoaded)
            return true;
        // Checked before anything is sent. Opening at 오후 6시 (index 18) and closing at 오전 2시 (index
        // 2) is stopped here, while 익일 2시 (index 26) goes through.
        if (closesBeforeOpening(hours())) {
            MsgBox::show(QStringLiteral("종료 시간을 확인해주세요! 다음 날이면 익일 시간을 선택해주세요."));
            cob매장_종료_시->setFocus();
            return true;
        }
        // Stays Refused unless the request returns a better outcome, and is read after the wait
        // picture has gone.
        WriteOutcome saved = WriteOutcome::Refused;
        {
            WaitShown wait(picWait);
            saved = saveOpeningHours(m_session.login(), hours());
        }
        if (reloadsAfter(saved, kSaveFailed))
            Load_설정_매장운영시간();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_설정_매장운영시간"), 0, error);
    }
    return true;
}

void frm설정_웨이팅::chk24시간_Click()
{
    // During the first loads the lists are left alone; Form_Activate applies the rule once
    // afterwards.
    if (로딩중)
        return;
    applyAllDayRule();
}

void frm설정_웨이팅::applyAllDayRule()
{
    // A 24-hour shop is shown as 오전 0시 00분 in both rows with the lists shut. Switching the box off
    // only opens them again: the times chosen earlier are not remembered.
    QComboBox* lists[] = {cob매장_시작_시, cob매장_종료_시, cob매장_시작_분, cob매장_종료_분};
    const bool allDay = chk24시간->isChecked();
    for (QComboBox* combo : lists) {
        if (allDay)
            combo->setCurrentIndex(0);
        combo->setEnabled(!allDay);
    }
}

// --- notice switches and templates ----------------------------------------------------------

NoticeSwitches frm설정_웨이팅::switches() const
{
    NoticeSwitches on{};
    // Position i of the array is the box 알림문자 i, in the order those boxes were built, and
    // Load_설정_카톡 sets them by the same positions.
    for (size_t i = 0; i < on.size(); ++i)
        on[i] = 알림문자[i]->isChecked();
    return on;
}

bool frm설정_웨이팅::Load_설정_카톡()
{
    try {
        // The switches save stays shut until a good answer has filled m_kept, since that save
        // sends m_kept back.
        m_switchesLoaded = false;
        showSavesAllowed();
        Loaded<NoticeSettings> kept;
        {
            WaitShown wait(picWait);
            kept = loadNoticeSettings(m_session.login());
        }
        m_switchesLoaded = kept.has_value();
        showSavesAllowed();
        if (!kept) {
            sayLoadFailed(kLoadFailed);
        } else {
            // The whole answer is kept, not just the four switches, because the save has to send
            // the other texts back as they came.
            m_kept = *kept;
            const NoticeSwitches on = switchesOf(m_kept.setting);
            for (size_t i = 0; i < on.size(); ++i)
                알림문자[i]->setChecked(on[i]);
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_설정_카톡"), 0, error);
    }
    return true;
}

bool frm설정_웨이팅::Save_설정_카톡()
{
    try {
        if (!m_switchesLoaded)
            return true;
        // Only the setting takes over the boxes. It is changed before the request, and a refused
        // save needs no undoing, as the next press works the switches in again from the boxes.
        m_kept.setting = withSwitches(m_kept.setting, switches());
        WriteOutcome saved = WriteOutcome::Refused;
        {
            WaitShown wait(picWait);
            saved = saveNoticeSettings(m_session.login(), m_kept);
        }
        if (!reloadsAfter(saved, kSaveFailed))
            return true;
        Load_설정_카톡();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_설정_카톡"), 0, error);
    }
    return true;
}

void frm설정_웨이팅::CMD2_Click(int index)
{
    // Visits every tab, so exactly one ends up white on blue whichever was chosen before.
    for (int j = 0; j < int(CMD2.size()); ++j) {
        QPushButton* panel = CMD2[size_t(j)];
        if (j == index) {
            setPanelColours(panel, Qt::white, kPageBlue, kGreyFrame, 1);
            // Draws the tab at once, so the choice is visible before the request starts.
            panel->repaint();
            // Has to be set before the load, which takes the kind from this member and not from a
            // parameter; the save uses it too.
            m_templateKind = templateKind(index);
            Load_설정_카톡내용();
        } else {
            setPanelColours(panel, kGreyText, Qt::white, kGreyFrame, 1);
            panel->repaint();
        }
    }
}

bool frm설정_웨이팅::Load_설정_카톡내용()
{
    try {
        // Falls before the boxes are emptied below, so that empty texts cannot be saved over a
        // template that has not arrived.
        m_templateLoaded = false;
        showSavesAllowed();
        // Another kind's texts never stand under this kind.
        if (m_shownTemplateKind != m_templateKind) {
            txt머리말->clear();
            txt꼬리말->clear();
            // No kind counts as shown until its texts have arrived, so after a failed load the
            // next try empties the boxes again. A reload of the kind already shown skips this
            // step, and its texts stay in the boxes if the load fails.
            m_shownTemplateKind.clear();
        }
        Loaded<MessageTemplate> texts;
        {
            WaitShown wait(picWait);
            texts = loadTemplate(m_session.login(), m_templateKind);
        }
        m_templateLoaded = texts.has_value();
        showSavesAllowed();
        if (!texts) {
            sayLoadFailed(kTemplateLoadFailed);
        } else {
            txt머리말->setPlainText(texts->header);
            txt꼬리말->setPlainText(texts->footer);
            // Recorded only once both boxes hold this kind's texts, which is what the comparison
            // above depends on.
            m_shownTemplateKind = m_templateKind;
        }
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_설정_카톡내용"), 0, error);
    }
    return true;
}

bool frm설정_웨이팅::Save_설정_카톡내용()
{
    try {
        // Shut as well after a failed tab change, when the boxes are empty and saving would wipe
        // the stored template.
        if (!m_templateLoaded)
            return true;
        // Names the kind in the question, since the same two boxes serve all four templates.
        if (!MsgBox::askYesNo(m_templateKind + QStringLiteral(" 템플릿을 저장하시겠습니까?")))
            return true;
        WriteOutcome saved = WriteOutcome::Refused;
        {
            WaitShown wait(picWait);
            saved = saveTemplate(m_session.login(), m_templateKind, {txt머리말->toPlainText(), txt꼬리말->toPlainText()});
        }
        if (!reloadsAfter(saved, kSaveFailed))
            return true;
        // Reads the same kind again, so the boxes are not emptied meanwhile and end up with the
        // texts the service holds.
        Load_설정_카톡내용();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Save_설정_카톡내용"), 0, error);
    }
    return true;
}

// --- buttons ----------------------------------------------------------------------------------

void frm설정_웨이팅::CMD_Click(int index)
{
    // A save whose reload failed leaves its button shut.
    runButtonPress(CMD, index, [this, index] {
        // Tells showSavesAllowed which button to leave alone during the press. The after step puts
        // back -1, which matches no button, so later loads such as a tab change update all four.
        m_running = index;
        switch (index) {
        case 6: Save_설정(); break;
        case 7: openCannedPhrases(); break;
        case 8: Save_설정_매장운영시간(); break;
        case 9: Save_설정_카톡(); break;
        case 10: Save_설정_카톡내용(); break;
        // The hidden buttons 0 to 5 end here and do nothing.
        default: break;
        }
    }, {.module = kModule,
        .after = [this] { m_running = -1; },
        .enabledAfter = [this, index] { return saveAllowed(index); }});
}

void frm설정_웨이팅::openCannedPhrases()
{
    QWidget* main = mainWindowToDim();
    SetWindowAlpha(main, 50);
    // Sets the main window's alpha back on every way out, including an exception from the opener.
    auto opaqueAgain = qScopeGuard([main] { SetWindowAlpha(main, 0); });
    const QString category = QStringLiteral("웨이팅");
    const QString caption = QStringLiteral("상용구 (수락/거절)");
    // With no opener set, the press just dims the main window and restores it.
    if (commentOpener())
        commentOpener()(this, m_session, category, caption);
}

} // namespace tn
