// frm웨이팅: loading the list from the service, the service switches and the state changes.
// The work is done by the plain loader, switches and state-change code; these members only
// move its results into the window's controls.
#include "waiting_board/board_window.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/service_worker.h"
#include "foundation/service/transfers.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_board/alarm_sound.h"
#include "waiting_board/board_grids_gui.h"
#include "waiting_board/board_pages.h"
#include "waiting_board/service_switches.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tn::board {

namespace {

const QString kModule = QStringLiteral("frm웨이팅");

void paintSwitch(QPushButton* button, bool on, const QString& onText, const QString& offText)
{
    button->setText(on ? onText : offText);
    button->setProperty("on", on);
    // Shut (its press or a lasting wait), the switch shows it as every window's buttons do.
    button->setStyleSheet((on ? QStringLiteral("QPushButton { background: #008dee; color: white; }")
                              : QStringLiteral("QPushButton { background: #a0a0a0; color: white; }"))
                          + disabledButtonRule());
}

void paintViewSwitch(QPushButton* button, bool threeLists)
{
    paintSwitch(button, threeLists, QStringLiteral("기본"), QStringLiteral("전체"));
}

void setFrameColour(QFrame* frame, const QColor& colour)
{
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
}

} // namespace

void frm웨이팅::setBusy(bool busy)
{
    // A request of a press that ends while a round is on its way leaves the picture turning.
    showWaitPicture(picWait, busy || m_rounds.running());
}

bool frm웨이팅::Load_검색(int 대기번호, bool 설정만)
{
    // A positive number (after the entry window of "수 정") gets a full load as well: the
    // store is rebuilt from the answer in every case, so that entry shows in its new state.
    Q_UNUSED(대기번호);
    return runLoad(RoundGate::Trigger::User, 설정만);
}

bool frm웨이팅::runLoad(RoundGate::Trigger trigger, bool settingsOnly)
{
    // The window goes on painting and taking presses while a round is on its way: a tick that
    // comes meanwhile is dropped, a click starts its own round at once, beside it.
    if (!m_rounds.begin(trigger))
        return false;
    startLoad(settingsOnly);
    return true;
}

ServiceWorker* frm웨이팅::idleLoader()
{
    for (ServiceWorker* loader : m_loaders) {
        if (!loader->isRunning())
            return loader;
    }
    auto* loader = new ServiceWorker(QStringLiteral("frm웨이팅"), this);
    connect(loader, &ServiceWorker::delivered, this, [this] { loadEnded(); });
    m_loaders.push_back(loader);
    return loader;
}

void frm웨이팅::startLoad(bool settingsOnly)
{
    BoardLoadRequest request;
    request.withSwitches = std::exchange(m_switchesWanted, false);
    request.settingsOnly = settingsOnly && !request.withSwitches;
    request.threeLists = ViewWaitType;
    for (int i = 3; i >= 0; --i) {
        if (opt기간[size_t(i)]->isChecked()) {
            request.periodIndex = i;
            break;
        }
    }
    request.today = Clock::now().date();
    // Each reading is stamped before it is sent: a round's answers that come after a later
    // round's were shown are older than what the board shows.
    if (request.withSwitches) {
        for (quint64& sent : request.switchesSent)
            sent = m_switchReadings.stamp();
    }
    request.settingsSent = m_settingsReadings.stamp();
    if (!request.settingsOnly) {
        request.listSent = m_listReadings.stamp();
        if (!m_clock.isValid())
            m_clock.start();
        m_listRoundsOut[request.listSent] = m_clock.elapsed();
        if (!m_listAskedSince)
            m_listAskedSince = m_clock.elapsed();
        sayWhetherTheListCame();
    }
    // The worker's thread touches none of the window: what it reads comes back with the
    // delivery, once the round's last answer is in, and is shown as one result.
    const bool started = idleLoader()->start(
        m_session.login(), [this, client = m_listClient, request](const LoginValues& login,
                                                                  const std::atomic<bool>& cancel) -> ServiceWorker::Delivery {
            const BoardLoadAnswers answers = client->load(login, request, &cancel);
            return [this, request, answers] { applyLoad(request, answers); };
        });
    // An idle worker always takes it.
    Q_ASSERT(started);
    if (!started)
        m_rounds.finish();
    setBusy(true);
}

void frm웨이팅::applySwitches(quint64 sent, const Loaded<std::array<bool, 2>>& switches)
{
    if (!switches || !m_switchReadings.take(sent))
        return;
    OnOff[0] = (*switches)[0];
    OnOff[1] = (*switches)[1];
    paintSwitches();
}

void frm웨이팅::applySettings(quint64 sent, const Loaded<QString>& settings)
{
    // Options that did not come, or came in an older reading than the one shown, stay as they are.
    if (!settings || !m_settingsReadings.take(sent))
        return;
    WaitSettings values {m_partySize.인원구분, m_partySize.인원사용, 메뉴사용, OnOff[2]};
    applyWaitSettings(*settings, values);
    m_partySize = {values.인원사용, values.인원구분};
    메뉴사용 = values.메뉴사용;
    OnOff[2] = values.바로입장;
}

void frm웨이팅::readSwitchesForPress()
{
    if (!m_switchReadings.known())
        Load_기능상태();
}

void frm웨이팅::readSettingsForPress()
{
    if (m_settingsReadings.known())
        return;
    const quint64 sent = m_settingsReadings.stamp();
    setBusy(true);
    const Loaded<QString> settings = m_pressClient.requestSettings(m_session.login());
    setBusy(false);
    applySettings(sent, settings);
    paintSwitches();
}

void frm웨이팅::loadEnded()
{
    m_rounds.finish();
    setBusy(false);
}

void frm웨이팅::stopLoading()
{
    for (ServiceWorker* loader : m_loaders)
        loader->stop();
    m_rounds.reset();
    m_listRoundsOut.clear();
    m_listAskedSince.reset();
    sayWhetherTheListCame();
    setBusy(false);
}

void frm웨이팅::listRoundEnded(quint64 listSent, bool came)
{
    m_listRoundsOut.erase(listSent);
    if (came) {
        // The board has a list: it waits for one again only as long as a round still out has.
        m_lastListAt = Clock::now();
        m_listAskedSince.reset();
        for (const auto& [stamp, started] : m_listRoundsOut)
            m_listAskedSince = std::min(m_listAskedSince.value_or(started), started);
    }
    sayWhetherTheListCame();
}

void frm웨이팅::sayWhetherTheListCame()
{
    // A list asked for longer ago than a request may take has not come: the list shown stays,
    // said to be the one of its time, until one comes.
    const qint64 waited = m_listAskedSince ? m_clock.elapsed() - *m_listAskedSince : -1;
    const bool late = waited >= requestBoundMs();
    if (late) {
        lblNoAnswer->setText(m_lastListAt.isValid()
                                 ? QStringLiteral("서비스가 응답하지 않아 %1의 목록을 보여줍니다.")
                                       .arg(m_lastListAt.toString(QStringLiteral("HH:mm")))
                                 : QStringLiteral("서비스가 응답하지 않아 목록을 보여줄 수 없습니다."));
        lblNoAnswer->raise();
    }
    lblNoAnswer->setVisible(late);
    if (waited >= 0 && !late)
        m_noAnswerCheck->start(int(requestBoundMs() - waited));
    else
        m_noAnswerCheck->stop();
}

void frm웨이팅::applyLoad(const BoardLoadRequest& request, const BoardLoadAnswers& answers)
{
    SPR[2]->setRedraw(false);
    try {
        for (size_t i = 0; request.withSwitches && i < answers.switches.size(); ++i)
            applySwitches(request.switchesSent[i], answers.switches[i]);
        applySettings(request.settingsSent, answers.settings);
        paintSwitches();
        if (request.settingsOnly) {
            SPR[2]->setRedraw(true);
            return;
        }

        for (int i = 0; i < int(fr건수.size()); ++i) {
            const bool selected = i == cob상태->currentIndex();
            if (selected)
                fr건수[size_t(i)]->raise();
            setFrameColour(fr건수[size_t(i)], countTileColour(selected));
            setFrameColour(fr건수2[size_t(i)], countTileColour(selected));
        }
        if (ViewWaitType)
            Timer_Refresh->start();
        else
            Timer_Refresh->stop();

        if (!answers.list) {
            // No list came back: an empty board would tell the staff that nobody waits. The
            // list, its pages and counts stay as they were until a later load reads one.
            MsgLog(QStringLiteral("Load_검색() ... 목록을 받지 못해 이전 목록을 그대로 둡니다. (") + answers.list.error()
                   + QStringLiteral(")"));
            SPR[2]->setRedraw(true);
            listRoundEnded(request.listSent, false);
            return;
        }
        listRoundEnded(request.listSent, true);
        if (!m_listReadings.take(request.listSent)) {
            // A later round's list is shown already: this older one is passed over.
            SPR[2]->setRedraw(true);
            return;
        }

        const QByteArray& list = *answers.list;
        rememberChosenEntry();
        // The rows shown go back to the store first: those that come again unchanged are kept.
        board::moveGridToStore(*SPR[2], m_store);
        prepareGridsForView();
        if (request.threeLists)
            showCounts(readBoardCounts(list));
        ringForNewEntries(mainAlarmOn(), newEntryAlarmCount(list));

        StoreFillOptions options;
        options.threeLists = request.threeLists;
        options.인원사용 = m_partySize.인원사용;
        options.showRunningNumbers = chk지난건보기->isChecked();
        options.테이블사용 = 테이블사용;
        options.today = request.today;
        fillWaitingStore(list, options, m_store);
        m_checked.keepListed(m_store);
        moveStoreToGrid();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Load_검색"), 0, error);
    }
    SPR[2]->setRedraw(true);
    refillPageCombo();
    Load_검색페이지();
}

void frm웨이팅::prepareGridsForView()
{
    for (Grid* grid : SPR) {
        grid->setMaxRows(0);
        grid->setFontSize(GridAll, GridAll, 12);
        for (int col : {Col_접수시간, Col_연락처, Col_상태})
            grid->setFontSize(col, GridAll, 12);
        grid->setFontSize(0, GridAll, 11);
        grid->setFontSize(GridAll, 0, 11);
        const bool menuColumn = ViewWaitType && 메뉴사용;
        grid->setColHidden(Col_방문, menuColumn);
        grid->setColHidden(Col_형태, menuColumn);
        grid->setColHidden(Col_메뉴, !menuColumn);
        grid->setColHidden(Col_좌석, ViewWaitType);
        if (menuColumn)
            grid->setFontSize(Col_메뉴, GridAll, 10);
        if (ViewWaitType && !메뉴사용) {
            for (int col : {Col_접수시간, Col_연락처, Col_상태})
                grid->setFontSize(col, GridAll, 16);
            grid->setColWidth(Col_접수시간, 100);
            grid->setColWidth(Col_연락처, 120);
            grid->setColWidth(Col_상태, 55);
        } else {
            grid->setColWidth(Col_접수시간, 80);
            grid->setColWidth(Col_연락처, 100);
            grid->setColWidth(Col_상태, 40);
        }
    }
}

void frm웨이팅::showCounts(const BoardCounts& counts)
{
    for (size_t i = 0; i < counts.size(); ++i)
        lbl건수[i]->setText(countLabelText(counts[i]));
    const WaitingSummary summary = waitingSummary(counts[1]);
    setMainTopInfo(0, summary.text, summary.colour, summary.displayStyle);
}

void frm웨이팅::moveStoreToGrid()
{
    board::moveStoreToGrid(m_store, *SPR[2]);
}

void frm웨이팅::refillPageCombo()
{
    로딩중 = true;
    const int previous = cob페이지->currentIndex();
    // A refresh seldom changes the number of pages: the list is built only when it does.
    if (pageCountOf(m_store.rowCount()) != cob페이지->count()) {
        cob페이지->clear();
        cob페이지->addItems(pageComboItems(m_store.rowCount()));
        cob페이지->setCurrentIndex(0);
        ComboDisplayNo2(this, cob페이지, 20);
    }
    cob페이지->setCurrentIndex(pageToSelect(previous, cob페이지->count()));
    로딩중 = false;
}

void frm웨이팅::restoreTicks()
{
    for (int g = 0; g < 2; ++g) {
        Grid& grid = *SPR[size_t(g)];
        for (int row = 1; row <= grid.maxRows(); ++row) {
            // A party's check cell reads 0 or 1 from the start; the store leaves it empty.
            const QString num = grid.text(Col_num, row);
            if (!num.isEmpty())
                grid.setCheckValue(Col_체크, row, m_checked.contains(num) ? 1 : 0);
        }
    }
}

void frm웨이팅::상태_변경(int kind)
{
    try {
        // Ticks of both page grids count; they are kept by number, so a reload between the
        // press and now changes nothing about which entries are sent.
        for (int g = 0; g < 2; ++g) {
            Grid& grid = *SPR[size_t(g)];
            for (int row = 1; row <= grid.maxRows(); ++row) {
                if (grid.checkValue(Col_체크, row).value_or(0) == 1)
                    m_checked.set(grid.text(Col_num, row), true);
            }
        }
        const QVector<int> numbers = m_checked.inStoreOrder(m_store);
        for (int num : numbers)
            m_checked.set(QString::number(num), false);
        for (int g = 0; g < 2; ++g) {
            Grid& grid = *SPR[size_t(g)];
            for (int row = 1; row <= grid.maxRows(); ++row) {
                if (!m_checked.contains(grid.text(Col_num, row)) && grid.checkValue(Col_체크, row).value_or(0) == 1)
                    grid.setCheckValue(Col_체크, row, 0);
            }
        }
        const StateChangeOutcome outcome =
            sendStateChanges(m_session.login(), kind, numbers, [this](bool busy) { setBusy(busy); });
        if (!outcome.nothingChecked)
            Load_검색(-1, false);
    } catch (const std::exception& error) {
        picWait->stop();
        logException(kModule, QStringLiteral("상태_변경"), 0, error);
    }
}

void frm웨이팅::되돌리기()
{
    try {
        if (requestUndo(m_session.login(), [this](bool busy) { setBusy(busy); }) != UndoOutcome::NothingToUndo)
            Load_검색(0, false);
    } catch (const std::exception& error) {
        picWait->stop();
        logException(kModule, QStringLiteral("되돌리기"), 0, error);
    }
}

void frm웨이팅::paintSwitches()
{
    // A switch no reading has told yet shows no state.
    for (int i = 0; i < int(cmdOnOff.size()); ++i) {
        if ((i == 2 ? m_settingsReadings : m_switchReadings).known())
            paintSwitch(cmdOnOff[size_t(i)], OnOff[size_t(i)], QStringLiteral("ON"), QStringLiteral("OFF"));
    }
    paintViewSwitch(ViewOnOff, ViewWaitType);
}

void frm웨이팅::Load_기능상태()
{
    try {
        // The view switch shows the stored choice before the service is asked, so it is right
        // even when no answer comes.
        ViewWaitType = readViewWaitType();
        paintViewSwitch(ViewOnOff, ViewWaitType);
        const quint64 sent = m_switchReadings.stamp();
        setBusy(true);
        const Loaded<std::array<bool, 2>> switches = readFunctionState(m_session.login());
        setBusy(false);
        applySwitches(sent, switches);
        paintSwitches();
    } catch (const std::exception& error) {
        picWait->stop();
        logException(kModule, QStringLiteral("Load_기능상태"), 0, error);
    }
}

void frm웨이팅::Save_OnOff(int index)
{
    // The switch is flipped from the state the service holds, never from a guess: without a
    // reading of it nothing is stored.
    if (index == 2)
        readSettingsForPress();
    else
        readSwitchesForPress();
    if (!(index == 2 ? m_settingsReadings : m_switchReadings).known()) {
        MsgBox::show(switchSaveFailedText());
        return;
    }
    // Flips the switch and stores it; a refused save puts it back (with its message), so the
    // picture and the value never disagree.
    ServiceSwitches switches;
    switches.OnOff = OnOff;
    switches.busy = [this](bool busy) { setBusy(busy); };
    switches.toggle(m_session.login(), index);
    OnOff = switches.OnOff;
    if (index == 2)
        Load_검색(0, true);
}

void frm웨이팅::cmdOnOff_Click(int index)
{
    if (index < 0 || index >= int(OnOff.size()))
        return;
    Save_OnOff(index);
    Load_기능상태();
}

void frm웨이팅::lblOnOff_Click(int index)
{
    cmdOnOff_Click(index);
}

void frm웨이팅::ViewOnOff_Click()
{
    writeViewWaitType(!ViewWaitType);
    Load_기능상태();
    Load_검색(0, false);
}

void frm웨이팅::Set_ViewWaitTypeA()
{
    writeViewWaitType(true);
    Load_기능상태();
    Load_검색(0, false);
}

} // namespace tn::board
