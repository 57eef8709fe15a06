#pragma once

#include "foundation/service/form_body.h"
#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"
#include "waiting_board/waiting_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tn {

struct LoginValues;

// The shop's waiting options the board and the entry windows need.
struct WaitSettings
{
    int 인원구분 = 0;      // party-size mode: 0 total, 1 men and women, 2 adults and children
    bool 인원사용 = true;  // party sizes are used
    bool 메뉴사용 = false; // the menu column replaces the visit and channel columns
    bool 바로입장 = false; // the direct-entry switch
};
// Takes the options from a settings answer; a token missing from it leaves its value as it was.
void applyWaitSettings(const QString& answer, WaitSettings& settings);

// Index 0 to 7 in the board's state order: 전체, 접수, 안내, 호출, 입장완료, 계산완료, 취소, NOSHOW.
using BoardCounts = std::array<int, 8>;
// The first occurrence of each count token in the (joined) answer's UTF-8; a missing one is 0.
BoardCounts readBoardCounts(QByteArrayView answer);
// A count as its tile shows it: thousands separated, nothing for 0.
QString countLabelText(int count);
// The colour of a count tile: red for the selected state, pale blue for the others.
QColor countTileColour(bool selected);

// The number of waiting parties as the main window shows it.
struct WaitingSummary
{
    QString text;
    QColor colour;
    int displayStyle = 0; // 0: nobody waits, 3: someone does
};
WaitingSummary waitingSummary(int waitingParties);

// How the store is filled from a list answer.
struct StoreFillOptions
{
    bool threeLists = true;           // the three-list view (waiting time column, live states)
    bool 인원사용 = true;
    bool showRunningNumbers = false;  // the "지난건 보기" box: running numbers instead of waiting numbers
    QString 테이블사용;               // "N": each view keeps only its own states
    QDate today;
};
// Rebuilds the store from a list answer's UTF-8 as it came: one row per entry number (the last
// record wins), the display texts, sorted newest first on the full registration time. No text
// is made of the answer: only of the fields a row keeps. A store that holds the rows of its
// last fill (given back by its grid whole, moveGridToStore) keeps the rows of the records that
// came again unchanged, byte for byte, and makes only the others; the answer is kept for that
// until the next fill. Returns the rows kept.
int fillWaitingStore(const QByteArray& answer, const StoreFillOptions& options, WaitingStore& store);

// Whether a list answer came back, or why not: a list always carries its counts, so a 200
// answer without "allcount[" (a failing service script's empty or partial page) is no list.
Loaded<void> boardListLoaded(const ServiceAnswer& answer);

// How many times the answer (its UTF-8) asks for the new-entry sound.
int newEntryAlarmCount(QByteArrayView answer);

// The page combo's items for a store of rows: "1 / 3", ...; five-byte texts get one
// ideographic space in front so that they line up with the longer ones.
QStringList pageComboItems(int storeRows);
// How many items that list has (an empty store still has its one page).
int pageCountOf(int storeRows);
// The item to select after a refill: the page shown before when it still exists, else the first.
int pageToSelect(int previousIndex, int itemCount);

// The first day of the one-list view's period option (0 "당일", 1 a week, 2 a month, 3 all):
// "all" for every day, else "yyyy-MM-dd".
QString periodStart(int periodIndex, const QDate& today);

// Which reading of one kind (the reception switches, the waiting settings) the board shows. Each
// reading is stamped as it is sent, by whichever thread sends it; one that comes back after a
// reading sent later was shown is older than what the board shows, and is passed over.
class ReadingOrder
{
public:
    using Counter = std::shared_ptr<std::atomic<quint64>>;
    // The stamps' counter, for a job that sends readings off the window's thread.
    const Counter& counter() const { return m_sent; }
    // Any thread: the stamp of a reading about to be sent.
    static quint64 stamp(const Counter& counter) { return counter->fetch_add(1) + 1; }
    quint64 stamp() const { return stamp(m_sent); }
    // Window's thread: whether the reading stamped so is newer than the one shown (it is shown
    // from now on).
    bool take(quint64 stamp);
    // Whether any reading has been shown.
    bool known() const { return m_shown != 0; }

private:
    Counter m_sent = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_shown = 0;
};

// What one round of the board asks for, taken from the window when it starts.
struct BoardLoadRequest
{
    // The first activation's two readings of the reception switches go with it.
    bool withSwitches = false;
    bool settingsOnly = false;
    bool threeLists = true; // the three live lists, else the one list of periodIndex
    int periodIndex = 0;
    QDate today;
    // The stamps of the round's readings (ReadingOrder), taken before they were sent: the
    // switches' two, the settings' and the list's.
    std::array<quint64, 2> switchesSent {};
    quint64 settingsSent = 0;
    quint64 listSent = 0;
};

// What one round brought back: each reading, the settings' text and the list's UTF-8 as it
// came, or the reason each did not come.
struct BoardLoadAnswers
{
    // The readings of the switches 0 and 1 (a round with the switches).
    std::array<Loaded<std::array<bool, 2>>, 2> switches {std::unexpected(QStringLiteral("묻지 않음")),
                                                         std::unexpected(QStringLiteral("묻지 않음"))};
    Loaded<QString> settings = std::unexpected(QStringLiteral("묻지 않음"));
    // The list; a settings-only round asks for none.
    Loaded<QByteArray> list = std::unexpected(QStringLiteral("묻지 않음"));
};

// The board's requests to the service, logged on "_WinHttp_2". An answer equal to the previous
// one is logged as one short line; one that did not come as asked (no answer, an error page, a
// page without its data) with its request and a line that says so. Each request takes the login
// values it is given, a copy the caller took, and the transport's cancel flag: the board's rounds
// run off the window's thread, several at once. A load that did not come back logs its reason
// under Load_검색; a list that did not come is no list at all, never an empty one.
class WaitingListClient
{
public:
    // The waiting options ("/program/waitloading.php"), the reason when they did not come.
    Loaded<QString> requestSettings(const LoginValues& login, const std::atomic<bool>* cancel = nullptr);
    // The three live states, asked at once and joined in the order 접수, 안내, 호출; the reason
    // of the first that did not come back as a list (all three are asked and logged whatever one
    // gave), or "취소됨" when cancelled. The lists come as their UTF-8, as the service sent them.
    Loaded<QByteArray> requestThreeLists(const LoginValues& login, const std::atomic<bool>* cancel = nullptr);
    Loaded<QByteArray> requestPeriod(const LoginValues& login, int periodIndex, const QDate& today,
                                     const std::atomic<bool>* cancel = nullptr);
    // One round: the switches' readings when asked, the settings and (unless settings only)
    // the list the request names, all sent at once; it ends when the last answer is in. A
    // cancelled round sends nothing more.
    BoardLoadAnswers load(const LoginValues& login, const BoardLoadRequest& request,
                          const std::atomic<bool>* cancel = nullptr);

private:
    // One of the three live lists (0 접수, 1 안내, 2 호출), its answer whatever it was.
    ServiceAnswer requestState(const LoginValues& login, int state, const std::atomic<bool>* cancel);
    // The three answers as one list, or the first one's reason that came as no list.
    static Loaded<QByteArray> joinedLists(const std::array<ServiceAnswer, 3>& answers);
    ServiceAnswer postAndLogChanges(const QString& label, const QString& url, const FormBody& body, QByteArray& previous,
                                    const std::function<Loaded<void>(const ServiceAnswer&)>& came,
                                    const std::atomic<bool>* cancel);

    // The answers before, each compared with its own request's next; the requests of several
    // rounds at once take turns at them and at their log lines.
    std::mutex m_logGuard;
    QByteArray m_lastSettingsAnswer;
    QByteArray m_lastListAnswer;
    std::array<QByteArray, 3> m_lastStateAnswers;
};

// The rounds of the board: one started by a user (a press, a change made, the first activation)
// starts at once, even while others are on their way; a tick of the refresh timer is skipped
// while any is. Which round's answers are shown is ReadingOrder's to say.
class RoundGate
{
public:
    enum class Trigger
    {
        Timer,
        User,
    };
    // True: start a round now (counted on its way until finish()).
    bool begin(Trigger trigger);
    void finish();
    bool running() const { return m_onTheirWay > 0; }
    // Forgets the rounds on their way (they were stopped).
    void reset() { m_onTheirWay = 0; }

private:
    int m_onTheirWay = 0;
};

} // namespace tn
