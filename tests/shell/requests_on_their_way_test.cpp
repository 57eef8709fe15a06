// Every press and first load that sends a request, against a stand-in that answers every path
// late: while the request is on its way the window's clock keeps ticking, a press on another
// control comes to nothing, "종료" asks its question at once (answered 아니오, the press goes
// on), and the press sends its requests once each, in the order it sends them with a quick
// service. Once the wait has lasted a moment the window shows it: every control it refuses is
// drawn shut and a wait picture turns; afterwards each control is as it was.
#include "foundation/guarded_wait.h"
#include "foundation/ui/window_helpers_gui.h"
#include "main_window_fixture.h"
#include "shell/main_window/main_window.h"
#include "shell/program_wiring_gui.h"
#include "shop_service/waiting.h"
#include "testsupport/windows/board_controls.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/on_its_way_probe.h"
#include "testsupport/standins/placeholder_page_window.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "waiting_board/board_pages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QRegion>
#include <QStyle>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tn;
using namespace Qt::StringLiterals;

namespace {

// Each answer this late: long enough to watch the wait, short enough for a table of cases.
constexpr int kLateMs = 1200;

// PressCase::pageButton of a control of the main window itself (no page opened first).
constexpr int kMainWindowControl = -2;

struct PressCase
{
    const char* name;
    // The page the press is made on, opened by its top button first (-1: the board, in front
    // from the start). When the control is a top button itself, its request is the page's first
    // load.
    int pageButton;
    const char* page;
    // The control pressed on the page (its objectName among the page's own children).
    const char* control;
    // A top button of another page: pressed during the wait, it must come to nothing.
    int otherButton;
    // The requests of the press, in order.
    std::vector<std::string> requests;
    // The last box the user met: the end's question, answered 아니오, unless the press ends with
    // a box of its own after its requests.
    const char* lastBox = "종료 하시겠습니까?";
    // The press opens a window modally, which the user closes once its first load is in (the
    // requests then include what closing it sends).
    bool modal = false;
    // A request the press hands to the board's worker: sent once, in no fixed order with the
    // press's own (left out of requests).
    const char* byTheWorker = nullptr;
    // What the user does before the press (ticks a party, types a name), on the page or in the
    // working window the press is made in; or what another counter did on the service.
    void (*prepare)(QWidget& window, shop::ShopService& service) = nullptr;
    // The presses that open the working windows, one over the other, in which the press is made
    // (kFirstPhone: the first party's phone on the board).
    std::vector<const char*> road = {};
    // Keys the user types into the window's text field of this name during the wait: refused,
    // they leave its text as it was.
    const char* typedInto = nullptr;
    // The controls the answer itself changes, as ControlStates::changed() names them (a save
    // that empties its form shuts the controls that need an item).
    std::vector<const char*> changedByTheAnswer = {};
    // A control of the press's own window pressed during the wait in place of otherButton.
    const char* otherControl = nullptr;
};
constexpr const char* kFirstPhone = "<first phone>";

void PrintTo(const PressCase& press, std::ostream* os)
{
    *os << press.name;
}

// A label of the main window pressed as a button, drawing its own caption or picture: it shows
// the pointing hand (the bar's labels and the two switches at the top right among them).
bool isClickLabel(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && qobject_cast<const QMainWindow*>(widget->window()) && widget->testAttribute(Qt::WA_SetCursor)
        && widget->cursor().shape() == Qt::PointingHandCursor && (!label->text().isEmpty() || !label->pixmap().isNull());
}

// The shown controls of the window that a user presses or types into, the end controls (which
// answer during every wait) left out.
std::vector<QWidget*> inputControls(const QWidget& window)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget)
            || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)
            || qobject_cast<QAbstractSpinBox*>(widget) || isClickLabel(widget);
        if (input && widget->window() == &window && widget->isVisible() && !allowedDuringWait(widget))
            controls.push_back(widget);
    }
    return controls;
}

QString controlName(const QWidget* control)
{
    return control->objectName().isEmpty() ? QString::fromUtf8(control->metaObject()->className()) : control->objectName();
}

// What each control of a window that the user sees looks like (only the ready ones, or all),
// cut from one grab of the window: a control the wait shuts must look other than it did (its
// disabled look), a grid and a read-only field too. What a grid holds is judged with the grid.
class ControlLooks
{
public:
    enum class Taken
    {
        Ready,
        All,
    };
    explicit ControlLooks(const QWidget& window, Taken taken = Taken::Ready)
    {
        const QImage grab = const_cast<QWidget&>(window).grab().toImage();
        for (QWidget* control : inputControls(window)) {
            if ((taken == Taken::Ready && !control->isEnabled()) || !seen(control))
                continue;
            m_looks.emplace_back(control, grab.copy(QRect(control->mapTo(&window, QPoint()), control->size())));
        }
        for (const QWidget* picture : window.findChildren<QWidget*>(QStringLiteral("picWait"))) {
            if (picture->isVisible())
                m_pictures.append(QRect(picture->mapTo(&window, QPoint()), picture->size()));
        }
    }
    // A shown wait picture covers part of the control.
    bool underWaitPicture(const QWidget* control) const
    {
        const QRect place(control->mapTo(control->window(), QPoint()), control->size());
        return std::ranges::any_of(m_pictures, [&](const QRect& picture) { return picture.intersects(place); });
    }
    // The control looks as it did when the looks were taken: hardly a pixel in 100 changed so
    // that an eye tells it (a scroll bar's arrows or a focus frame greyed, a white field gone a
    // shade off white, do not make a field look shut).
    bool looksAsTaken(const QWidget* control, const ControlLooks& now) const
    {
        const QImage* before = lookOf(control);
        const QImage* after = now.lookOf(control);
        if (!before || !after || before->size() != after->size())
            return false;
        // A button filled by its own style sheet shuts to the shared grey fill, as every
        // window's do: a caption gone grey alone is hard to tell on a touch screen.
        if (const auto* button = qobject_cast<const QPushButton*>(control);
            button && button->styleSheet().contains(u"background"_s)
            && !button->styleSheet().contains(u"transparent"_s) && !now.underWaitPicture(control)) {
            const QColor ready = mostCommonColour(*before);
            const QColor shut = mostCommonColour(*after);
            const int spread = std::max({shut.red(), shut.green(), shut.blue()}) - std::min({shut.red(), shut.green(), shut.blue()});
            return closeColours(ready, shut) || spread > 16;
        }
        // A picture label (the bell turns its picture meanwhile) is judged by its picture now:
        // drawn shut, its opaque pixels are no longer the picture's.
        if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->pixmap().isNull())
            return drawsItsPicture(*label, *after);
        // A grid is judged by the texts and ticks of its rows that show: the ground below the
        // rows, a chosen row and a tick's box take the style's disabled colours while the texts
        // can still look ready. A grid that looks as taken keeps most of its dark ink.
        if (const auto* grid = qobject_cast<const QAbstractItemView*>(control)) {
            if (const QRegion rows = now.rowsShown(*grid); !rows.isEmpty()) {
                qsizetype ink = 0, kept = 0;
                for (const QRect& part : rows) {
                    for (int y = part.top(); y <= part.bottom(); ++y) {
                        for (int x = part.left(); x <= part.right(); ++x) {
                            const QColor ready = before->pixelColor(x, y);
                            if (qGray(ready.rgb()) >= 128)
                                continue;
                            ++ink;
                            kept += closeColours(ready, after->pixelColor(x, y));
                        }
                    }
                }
                return ink > 0 && kept * 2 > ink;
            }
        }
        qsizetype changed = 0;
        for (int y = 0; y < before->height(); ++y) {
            for (int x = 0; x < before->width(); ++x)
                changed += !closeColours(before->pixelColor(x, y), after->pixelColor(x, y));
        }
        return changed * 100 < qsizetype(before->width()) * before->height();
    }

private:
    // The cells of the grid's rows in its view, in the grid's own place, less what a wait
    // picture covers.
    QRegion rowsShown(const QAbstractItemView& grid) const
    {
        QRegion rows;
        const QAbstractItemModel* model = grid.model();
        if (!model || model->columnCount() == 0)
            return rows;
        const QWidget* port = grid.viewport();
        // A chosen row is drawn in the disabled highlight, which tells nothing of the others.
        const QItemSelectionModel* chosen = grid.selectionModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (chosen && chosen->isRowSelected(row))
                continue;
            QRect cells;
            for (int col = 0; col < model->columnCount(); ++col)
                cells |= grid.visualRect(model->index(row, col));
            if (cells.isEmpty())
                continue;
            if (cells.top() > port->height())
                break;
            if (const QRect seen = cells & port->rect(); !seen.isEmpty())
                rows += seen.translated(port->mapTo(&grid, QPoint()));
        }
        const QPoint place = grid.mapTo(grid.window(), QPoint());
        for (const QRect& picture : m_pictures)
            rows -= picture.translated(-place);
        return rows & grid.rect();
    }
    // Most of the label's opaque picture pixels stand as the picture has them in its look.
    static bool drawsItsPicture(const QLabel& label, const QImage& look)
    {
        const QImage picture = label.pixmap().toImage();
        const QRect place = QStyle::alignedRect(label.layoutDirection(), label.alignment(), picture.size(), label.contentsRect());
        qsizetype opaque = 0, kept = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                const QPoint at = place.topLeft() + QPoint(x, y);
                if (colour.alpha() < 250 || !look.rect().contains(at))
                    continue;
                ++opaque;
                kept += closeColours(colour, look.pixelColor(at));
            }
        }
        return opaque > 0 && kept * 2 > opaque;
    }
    static bool closeColours(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
    }
    static QColor mostCommonColour(const QImage& image)
    {
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y)];
        }
        const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
        return most == counts.end() ? QColor() : QColor(most->first);
    }
    static bool seen(const QWidget* control)
    {
        for (const QWidget* level = control->parentWidget(); level; level = level->parentWidget()) {
            if (qobject_cast<const QAbstractItemView*>(level))
                return false;
        }
        // The catalogue's 인 분 / 단 품 not chosen is drawn greyed while it can be chosen.
        if (const auto* box = qobject_cast<const QAbstractButton*>(control);
            box && box->isCheckable() && !box->isChecked() && control->objectName().startsWith(u"인분단품"_s))
            return false;
        return !control->visibleRegion().isEmpty();
    }
    const QImage* lookOf(const QWidget* control) const
    {
        for (const auto& [taken, look] : m_looks) {
            if (taken == control)
                return &look;
        }
        return nullptr;
    }
    std::vector<std::pair<QPointer<QWidget>, QImage>> m_looks;
    QList<QRect> m_pictures;
};

// The wait picture is up where the user sees it: in front where it stands, not on a page behind
// the one shown.
bool seenTurning(QWidget& picture)
{
    if (!picture.isVisible())
        return false;
    QWidget* window = picture.window();
    const QWidget* at = window->childAt(picture.mapTo(window, picture.rect().center()));
    // A picture the presses go through (the board's, the detail's) is passed over by childAt.
    if (at && picture.testAttribute(Qt::WA_TransparentForMouseEvents) && picture.parentWidget())
        return at == picture.parentWidget() || picture.parentWidget()->isAncestorOf(at);
    return at && (at == &picture || picture.isAncestorOf(at));
}

// What the window shows of a wait: the controls still ready or drawn as if they were (when the
// looks before the wait are known), and whether a wait picture turns over it.
QString waitLook(const QWidget& window, const ControlLooks* before = nullptr)
{
    QStringList ready;
    const std::optional<ControlLooks> now = before ? std::optional<ControlLooks>(std::in_place, window, ControlLooks::Taken::All) : std::nullopt;
    for (const QWidget* control : inputControls(window)) {
        if (control->isEnabled())
            ready.append(controlName(control));
        else if (before && before->looksAsTaken(control, *now))
            ready.append(controlName(control) + u" (looks ready)"_s);
    }
    bool turning = false;
    for (QWidget* picture : window.findChildren<QWidget*>(QStringLiteral("picWait")))
        turning = turning || seenTurning(*picture);
    return QStringLiteral("ready: [%1], wait picture %2").arg(ready.join(u' '), turning ? u"shown"_s : u"hidden"_s);
}
// The text a field shows.
QString fieldText(const QWidget& field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&field))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&field))
        return plain->toPlainText();
    return {};
}

// How a window drawn shut looks.
const QString kDrawnShut = u"ready: [], wait picture shown"_s;

// Each shown control of the window and whether it is enabled, to compare after a wait.
struct ControlStates
{
    explicit ControlStates(const QWidget& window)
    {
        for (QWidget* control : inputControls(window))
            states.emplace_back(control, control->isEnabled());
    }
    // The controls still shown whose state is not the one taken.
    QStringList changed() const
    {
        QStringList names;
        for (const auto& [control, enabled] : states) {
            if (control && control->isVisible() && control->isEnabled() != enabled)
                names.append(controlName(control) + (enabled ? u" shut"_s : u" ready"_s));
        }
        return names;
    }
    std::vector<std::pair<QPointer<QWidget>, bool>> states;
};

// The writes among the presses' first requests.
bool isWrite(const std::string& path)
{
    static const std::vector<std::string> writes = {"/program/waitsave.php", "/Admin/opentimeedit.php",
                                                    "/program/smskakaosettingedit.php", "/program/shopkakaotemplateEdit.php",
                                                    "/Admin/functionedit.php", "/program/waitsaveDirect.php",
                                                    "/Admin/waitstateOldNew.php", "/Admin/menuadd.php",
                                                    "/Admin/menuaddedit.php", "/vbPHP/Waittingorder.php",
                                                    "/Admin/waitstatechange.php"};
    return std::find(writes.begin(), writes.end(), path) != writes.end();
}

// The board's own refresh runs off the window's thread on its timer, whatever the press does.
bool isBoardRefresh(const std::string& path)
{
    return path == "/vbPHP/waittingorderload.php" || path == "/vbPHP/MemberAnalyzeLoading1.php";
}

class RequestsOnTheirWayTest : public test::MainWindowPagesTest, public ::testing::WithParamInterface<PressCase>
{
protected:
    void TearDown() override
    {
        service().clearFaults();
        MainWindowPagesTest::TearDown();
    }

    QWidget* page(const char* name) const { return MainWindowPagesTest::page(QString::fromUtf8(name)); }
    QPushButton* topButton(int index) const
    {
        return test::namedChild<QPushButton>(*m_window, QStringLiteral("TopCMD_%1").arg(index));
    }

    // What the user sees in front: the page of the main window, and a modal window over it.
    QString shown() const
    {
        QMdiSubWindow* front = mdi()->activeSubWindow();
        QString text = front && front->widget() ? front->widget()->objectName() : QStringLiteral("-");
        if (QWidget* modal = test::frontWindow())
            text += QStringLiteral(" / ") + modal->objectName();
        return text;
    }

    // The page is in front, its wait picture gone and no wait on its way.
    bool pageSettled(const char* name) const
    {
        QWidget* shownPage = page(name);
        auto* wait = shownPage ? shownPage->findChild<QWidget*>(QStringLiteral("picWait")) : nullptr;
        QMdiSubWindow* front = mdi()->activeSubWindow();
        return shownPage && front && front->widget() == shownPage && (!wait || !wait->isVisible())
            && !GuardedWait::isActive();
    }

    // The requests received since the press, the board's own refresh left out.
    std::vector<std::string> requestsOfThePress()
    {
        std::vector<std::string> paths;
        for (const std::string& path : test::requestPaths(service())) {
            if (!isBoardRefresh(path))
                paths.push_back(path);
        }
        return paths;
    }

    // A control of the main window's own bar (the pages inside it and the working windows over
    // it hold their own ✕).
    QWidget* barControl(const char* name) const
    {
        for (QWidget* control : m_window->findChildren<QWidget*>(QString::fromUtf8(name))) {
            if (control->window() == m_window.get() && !mdi()->isAncestorOf(control))
                return control;
        }
        ADD_FAILURE() << "the main window has no " << name;
        return nullptr;
    }
    // Presses a control of the road: by its name, or the board's first phone.
    static void pressOnTheRoad(QWidget& window, const char* control);
    // Opens the road's windows from window, each over the last once it is idle, and runs inner
    // in the last one; then the user closes each window that is still open.
    void walkRoad(const std::vector<const char*>& road, size_t step, QWidget& window,
                  const std::function<void(QWidget&)>& inner);
    // The press of the case made in where (a page, the main window or a working window), with
    // what the user meets during its wait and what it sent.
    void pressAndCheck(const PressCase& press, QWidget& where);

    test::MessageBoxScript m_boxes;
};

} // namespace

TEST_P(RequestsOnTheirWayTest, TheWindowLivesRefusesOtherPressesAndAnswersTheEndWhileItsRequestIsOnItsWay)
{
    const PressCase& press = GetParam();
    const bool onMainWindow = press.pageButton == kMainWindowControl
        || QString::fromUtf8(press.control).startsWith(QStringLiteral("TopCMD_"));
    if (onMainWindow) {
        pressAndCheck(press, *m_window);
        return;
    }
    if (press.pageButton >= 0)
        test::press(topButton(press.pageButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageSettled(press.page); }, 10000));
    QTest::qWait(200); // a real time window: a later first load of the page would start by now
    ASSERT_TRUE(pageSettled(press.page));
    if (press.road.empty()) {
        pressAndCheck(press, *page(press.page));
        return;
    }
    walkRoad(press.road, 0, *page(press.page), [&](QWidget& window) { pressAndCheck(press, window); });
    // The user closed the windows of the road; the board reads its list again behind them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !test::frontWindow() && !GuardedWait::isActive(); }, 10000))
        << shown().toStdString();
}

void RequestsOnTheirWayTest::pressOnTheRoad(QWidget& window, const char* control)
{
    if (QString::fromUtf8(control) == QString::fromUtf8(kFirstPhone))
        test::pressCell(test::boardGrid(window, 0), board::Col_연락처, 1);
    else
        test::pressNamed(window, QString::fromUtf8(control));
}

void RequestsOnTheirWayTest::walkRoad(const std::vector<const char*>& road, size_t step, QWidget& window,
                                      const std::function<void(QWidget&)>& inner)
{
    if (step == road.size()) {
        inner(window);
        return;
    }
    // The press opens a working window and returns once it is closed: the next step is made in
    // it once it has been idle for a moment (its first load in).
    const QPointer<QWidget> before = test::frontWindow();
    bool reached = false;
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer idleSince;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QPointer<QWidget> front = test::frontWindow();
        if (!front || front == before || !front->isVisible())
            return;
        auto* wait = front->findChild<QWidget*>(QStringLiteral("picWait"));
        if (GuardedWait::isActive() || !front->isEnabled() || (wait && wait->isVisible())) {
            idleSince.invalidate();
            return;
        }
        if (!idleSince.isValid())
            idleSince.start();
        if (idleSince.elapsed() < 300)
            return;
        poll.stop();
        reached = true;
        walkRoad(road, step + 1, *front, inner);
        // The user closes what is still open.
        if (auto* dialog = qobject_cast<QDialog*>(front.data()); dialog && dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    pressOnTheRoad(window, road[step]);
    poll.stop();
    ASSERT_TRUE(reached) << road[step] << " opened no window";
}

void RequestsOnTheirWayTest::pressAndCheck(const PressCase& press, QWidget& where)
{
    const QString name = QString::fromUtf8(press.control);
    QWidget* control = where.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (!control)
        control = test::namedChild<QWidget>(where, name);
    ASSERT_TRUE(control) << press.control;
    QWidget& window = *where.window();
    if (press.prepare) {
        press.prepare(where, service());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !GuardedWait::isActive(); }, 10000));
    }
    m_boxes.clear();
    service().clearRequests();
    service().setFault("*", shop::Fault::Slow, kLateMs);
    const ControlStates before(window);
    const ControlLooks looksBefore(window);

    test::OnItsWayProbe probe(service(), m_boxes, [&] { return shown(); });
    // The window of the press: the window the press is made in, or the window the press opened.
    QWidget* typedField = press.typedInto ? test::namedChild<QWidget>(window, press.typedInto) : nullptr;
    const QString typedBefore = typedField ? fieldText(*typedField) : QString();
    // A window the press opened is drawn as it was during its load, to be compared with its
    // ready look once the load is in.
    std::optional<ControlLooks> openedDuring;
    QPointer<QWidget> openedWindow;
    QStringList openedLooksReady;
    probe.lookDuringWait([&] {
        QWidget* shownWindow = press.modal ? test::frontWindow() : &window;
        if (press.modal && shownWindow && shownWindow != &window) {
            openedDuring.emplace(*shownWindow, ControlLooks::Taken::All);
            openedWindow = shownWindow;
        }
        // The user types on: the keys are refused, and the field shows it refuses them.
        if (typedField)
            QTest::keyClicks(typedField, QStringLiteral("1234"));
        if (!shownWindow)
            return u"no window"_s;
        return waitLook(*shownWindow, shownWindow == &window ? &looksBefore : nullptr);
    });
    probe.pressDuringWait(press.otherControl ? test::namedChild<QWidget>(window, press.otherControl)
                                             : topButton(press.otherButton));
    probe.endDuringWait(barControl("lblTerminate"));
    // The user closes a window the press opened once its load is in (the press returns then).
    QTimer closer;
    if (press.modal) {
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* opened = qobject_cast<QDialog*>(test::frontWindow());
            if (!opened || opened == &window || GuardedWait::isActive() || requestsOfThePress().empty()
                || !waitLook(*opened).endsWith(u"hidden"_s))
                return;
            closer.stop();
            if (openedDuring && opened == openedWindow) {
                const ControlLooks ready(*opened);
                for (const QWidget* control : inputControls(*opened)) {
                    if (control->isEnabled() && ready.looksAsTaken(control, *openedDuring))
                        openedLooksReady.append(controlName(control));
                }
            }
            opened->reject();
        });
        closer.start();
    }
    const test::OnItsWayProbe::Seen seen = probe.run([&] { test::press(control); });
    if (typedField) {
        EXPECT_EQ(fieldText(*typedField), typedBefore) << "keys typed during the wait reached the field";
    }

    test::expectLivedAndRefused(seen);
    // On the main window the bar's labels and the two switches are among what the wait draws shut.
    if (&window == m_window.get()) {
        const std::vector<QWidget*> controls = inputControls(window);
        for (const char* bar : {"lbl다운로드", "lbl문자내역", "lblAS", "lblMinimize", "cmdRefresh", "cmdAlarm"})
            EXPECT_NE(std::ranges::find(controls, barControl(bar)), controls.end()) << bar << " is no control of the bar";
    }
    // The window the press opened looked shut during its load.
    EXPECT_EQ(openedLooksReady.join(u' ').toStdString(), "") << "looked ready during the load";
    ASSERT_TRUE(seen.waited);
    // 종료 asked its question at once; during a write it says that ending now leaves it unknown.
    ASSERT_TRUE(seen.endPressed);
    ASSERT_TRUE(seen.endQuestion) << "종료 brought no question during the wait of " << seen.waitMs << " ms: " << m_boxes.texts().join(u'|').toStdString();
    const QString endQuestion = isWrite(press.requests.front())
        ? QStringLiteral("종료 하시겠습니까?\n\n저장 중인 작업이 있습니다. 지금 끝내면 저장되었는지 알 수 없습니다.")
        : QStringLiteral("종료 하시겠습니까?");
    EXPECT_EQ(*seen.endQuestion, endQuestion);
    EXPECT_LT(seen.endAnsweredMs, 300);
    EXPECT_EQ(seen.lookDuring.toStdString(), kDrawnShut.toStdString());

    // After 아니오 the press went on: its requests came, each once and in its order.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return requestsOfThePress().size() >= press.requests.size() && !GuardedWait::isActive();
    }, 20000)) << ::testing::PrintToString(requestsOfThePress());
    QTest::qWait(kLateMs + 300); // a real time window: a request asked twice would come by now, after a late answer
    std::vector<std::string> sent = requestsOfThePress();
    if (press.byTheWorker) {
        EXPECT_EQ(std::erase(sent, std::string(press.byTheWorker)), 1u) << press.byTheWorker;
    }
    EXPECT_EQ(sent, press.requests);
    // A save's own question may come before its request; after the 아니오 no box came.
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    const QString lastBox = QString::fromUtf8(press.lastBox) == QStringLiteral("종료 하시겠습니까?") ? endQuestion
                                                                                                 : QString::fromUtf8(press.lastBox);
    EXPECT_EQ(m_boxes.texts().last(), lastBox) << m_boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(m_window->isHidden()) << "the 아니오 ended the program";
    // Drawn whole again: every control as it was before the press, but for what the answer changed.
    QStringList changedByTheAnswer;
    for (const char* changed : press.changedByTheAnswer)
        changedByTheAnswer.append(QString::fromUtf8(changed));
    EXPECT_EQ(before.changed().join(u", ").toStdString(), changedByTheAnswer.join(u", ").toStdString());
    // A top button's page is in front under its lit button, also after the 아니오 to 종료.
    if (auto* top = qobject_cast<QPushButton*>(control); top && top->objectName().startsWith(u"TopCMD_"_s) && !press.modal) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return pageSettled(press.page); }, 5000)) << shown().toStdString();
        EXPECT_TRUE(top->isChecked());
    }
    // The board's worker may still turn the board's own picture over a load it was handed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return waitLook(*m_window).endsWith(u"hidden"_s); }, 10000))
        << waitLook(*m_window).toStdString();
}

// The first loads of the pages the top buttons open.
const PressCase kFirstLoads[] = {
    {"waitingSettingsFirstLoad", 0, "frm설정_웨이팅", "TopCMD_1", 3,
     {"/program/waitloading.php", "/Admin/functioncheck.php", "/program/checkkakaosms.php",
      "/program/shopkakaotemplateLoad.php"}},
    {"catalogueFirstLoad", 0, "frm메뉴설정", "TopCMD_2", 1, {"/Admin/categoryloading.php", "/Admin/menuloading1.php"}},
    {"couponsFirstLoad", 0, "frm포인트쿠폰", "TopCMD_3", 1, {"/vbPHP/couponload.php", "/vbPHP/couponload.php"}},
};
INSTANTIATE_TEST_SUITE_P(FirstLoads, RequestsOnTheirWayTest, ::testing::ValuesIn(kFirstLoads),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The tabs of 쿠폰설정: each loads its page.
const PressCase kCouponTabs[] = {
    {"snsEvents", 3, "frm포인트쿠폰", "CMD0", 1, {"/vbPHP/SNSLoad.php"}},
    {"snsApplications", 3, "frm포인트쿠폰", "CMD1", 1, {"/Admin/snsorderLoad.php"}},
    {"recommendation", 3, "frm포인트쿠폰", "CMD2", 1, {"/vbPHP/ShopRecommendLoading.php"}},
    {"coupons", 3, "frm포인트쿠폰", "CMD3", 1, {"/vbPHP/couponload.php"}},
    {"firstSignup", 3, "frm포인트쿠폰", "CMD4", 1, {"/program/FirstSignupLoading.php"}},
};
INSTANTIATE_TEST_SUITE_P(CouponTabs, RequestsOnTheirWayTest, ::testing::ValuesIn(kCouponTabs),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The saves of 웨이팅설정.
const PressCase kWaitingSettingsSaves[] = {
    {"saveSettings", 1, "frm설정_웨이팅", "CMD_6", 3, {"/program/waitsave.php", "/program/waitloading.php"}},
    {"saveOpeningHours", 1, "frm설정_웨이팅", "CMD_8", 3, {"/Admin/opentimeedit.php", "/Admin/functioncheck.php"}},
    {"saveKakao", 1, "frm설정_웨이팅", "CMD_9", 3, {"/program/smskakaosettingedit.php", "/program/checkkakaosms.php"}},
    {"saveKakaoText", 1, "frm설정_웨이팅", "CMD_10", 3, {"/program/shopkakaotemplateEdit.php", "/program/shopkakaotemplateLoad.php"}},
};
INSTANTIATE_TEST_SUITE_P(WaitingSettingsSaves, RequestsOnTheirWayTest, ::testing::ValuesIn(kWaitingSettingsSaves),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The board's switches: each saves the switch, then reads back what the service holds (바로입장
// also has the board's worker read the settings again; the view switch reads them back, and the
// worker reads the list again).
const PressCase kBoardSwitches[] = {
    {"onSiteSwitch", -1, "frm웨이팅", "cmdOnOff0", 1, {"/Admin/functionedit.php", "/Admin/functioncheck.php"}},
    {"appSwitch", -1, "frm웨이팅", "cmdOnOff1", 1, {"/Admin/functionedit.php", "/Admin/functioncheck.php"}},
    {"directEntrySwitch", -1, "frm웨이팅", "cmdOnOff2", 1, {"/program/waitsaveDirect.php", "/Admin/functioncheck.php"},
     "종료 하시겠습니까?", false, "/program/waitloading.php"},
    {"viewSwitch", -1, "frm웨이팅", "ViewOnOff", 1, {"/Admin/functioncheck.php"}, "종료 하시겠습니까?", false,
     "/program/waitloading.php"},
};
INSTANTIATE_TEST_SUITE_P(BoardSwitches, RequestsOnTheirWayTest, ::testing::ValuesIn(kBoardSwitches),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The board's 직전복구: it asks the service for the last change to undo.
const PressCase kBoardChanges[] = {
    // The stand-in holds no change of this session to undo: the check is what waits.
    {"undo", -1, "frm웨이팅", "CMD6", 1, {"/Admin/waitstateOldNew.php"}, "이전 내용이 없습니다!"},
};
INSTANTIATE_TEST_SUITE_P(BoardChanges, RequestsOnTheirWayTest, ::testing::ValuesIn(kBoardChanges),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The catalogue's 등 록 of a new item named on its form: it saves, then reads the menu again.
void nameNewItem(QWidget& catalogue, shop::ShopService&)
{
    auto* name = test::namedChild<QLineEdit>(catalogue, "상품명");
    name->setFocus();
    name->setText(QStringLiteral("새 메뉴"));
}

const PressCase kCatalogueSaves[] = {
    {"registerItem", 2, "frm메뉴설정", "CMD6", 1, {"/Admin/menuadd.php", "/Admin/menuloading1.php"}, "종료 하시겠습니까?", false, nullptr, nameNewItem},
};
INSTANTIATE_TEST_SUITE_P(CatalogueSaves, RequestsOnTheirWayTest, ::testing::ValuesIn(kCatalogueSaves),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The windows the main window opens modally, which load after they first show.
const PressCase kModalFirstLoads[] = {
    {"approvalsFirstLoad", kMainWindowControl, "", "TopCMD_5", 1, {"/qrform/TokenAdminLoadingWait.php"}, "종료 하시겠습니까?", true},
    {"messageHistoryFirstLoad", kMainWindowControl, "", "lbl문자내역", 1, {"/vbPHP/smsload.php"}, "종료 하시겠습니까?", true},
};
INSTANTIATE_TEST_SUITE_P(ModalFirstLoads, RequestsOnTheirWayTest, ::testing::ValuesIn(kModalFirstLoads),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The category editor of 상품설정: it loads after it first shows, and the page reads its
// categories and menu again once the editor is closed.
const PressCase kEditorFirstLoads[] = {
    {"categoryEditorFirstLoad", 2, "frm메뉴설정", "CMD3", 1,
     {"/Admin/categoryloading.php", "/Admin/categoryloading.php", "/Admin/menuloading1.php"}, "종료 하시겠습니까?", true},
};
INSTANTIATE_TEST_SUITE_P(EditorFirstLoads, RequestsOnTheirWayTest, ::testing::ValuesIn(kEditorFirstLoads),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// 직전복구 after another counter's state change: the service undoes it, and the board reads its
// list again.
void changeFirstParty(QWidget&, shop::ShopService& service)
{
    service.withLock([](shop::ShopService& s) {
        auto& waiting = s.state<shop::WaitingState>();
        ASSERT_FALSE(waiting.parties.empty());
        ASSERT_TRUE(waiting.changeState(waiting.parties.front().num, QStringLiteral("호출")));
    });
}

const PressCase kBoardUndo[] = {
    {.name = "undoAChange", .pageButton = -1, .page = "frm웨이팅", .control = "CMD6", .otherButton = 1,
     .requests = {"/Admin/waitstateOldNew.php", "/program/waitloading.php"}, .prepare = changeFirstParty},
};
INSTANTIATE_TEST_SUITE_P(BoardUndo, RequestsOnTheirWayTest, ::testing::ValuesIn(kBoardUndo),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The catalogue's 수 정 of the first item: it saves, then reads the menu again; the form is
// emptied, which opens 등 록 and shuts what needs a chosen item.
void chooseFirstItem(QWidget& catalogue, shop::ShopService&)
{
    test::press(test::namedChild<QPushButton>(catalogue, "sspMenu0"));
}

const PressCase kCatalogueModify[] = {
    {.name = "modifyItem", .pageButton = 2, .page = "frm메뉴설정", .control = "CMD7", .otherButton = 1,
     .requests = {"/Admin/menuaddedit.php", "/Admin/menuloading1.php"}, .prepare = chooseFirstItem,
     .changedByTheAnswer = {"CMD6 ready", "CMD7 shut", "CMD8 shut", "CMD9 shut", "CMD10 shut"}},
};
INSTANTIATE_TEST_SUITE_P(CatalogueModify, RequestsOnTheirWayTest, ::testing::ValuesIn(kCatalogueModify),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The registration window over the board (수기등록): the member lookup of a typed phone, the
// registration of a new guest, and the menu pad it opens, which loads the shop's menu.
void typeMemberPhone(QWidget& registration, shop::ShopService&)
{
    auto* phone = test::namedChild<QLineEdit>(registration, "txt연락처");
    phone->setFocus();
    phone->setText(QStringLiteral("010-1234-5678"));
}

void typeNewGuest(QWidget& registration, shop::ShopService&)
{
    auto* phone = test::namedChild<QLineEdit>(registration, "txt연락처");
    phone->setFocus();
    phone->setText(QStringLiteral("010-9876-5432"));
    for (QLineEdit* count : registration.findChildren<QLineEdit*>()) {
        if (count->objectName().startsWith(u"txt인원_"_s))
            count->setText(QStringLiteral("1"));
    }
}

const PressCase kRegistration[] = {
    {.name = "memberLookup", .pageButton = -1, .page = "frm웨이팅", .control = "CMD_2", .otherButton = 1,
     .requests = {"/program/SearchMember1DetailPhone.php"}, .prepare = typeMemberPhone, .road = {"CMD2"},
     .typedInto = "txt연락처", .otherControl = "CMD_1"},
    {.name = "registerGuest", .pageButton = -1, .page = "frm웨이팅", .control = "CMD_1", .otherButton = 1,
     .requests = {"/vbPHP/Waittingorder.php"}, .byTheWorker = "/program/waitloading.php", .prepare = typeNewGuest,
     .road = {"CMD2"}, .typedInto = "txt연락처", .otherControl = "CMD_2"},
    {.name = "menuPad", .pageButton = -1, .page = "frm웨이팅", .control = "CMD_0", .otherButton = 1,
     .requests = {"/Admin/categoryloading.php", "/Admin/menuloading1.php", "/shop/menuloading3.php"},
     .modal = true, .road = {"CMD2"}},
};
INSTANTIATE_TEST_SUITE_P(Registration, RequestsOnTheirWayTest, ::testing::ValuesIn(kRegistration),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The entry detail's state actions on the board's first party: each sends the change, says it
// is done, and reads the entry again; the board's worker reads the board again at once.
void giveAReason(QWidget& detail, shop::ShopService&)
{
    test::namedChild<QPlainTextEdit>(detail, "Text3")->setPlainText(QStringLiteral("고객 요청"));
}

const PressCase kDetailActions[] = {
    {.name = "guide", .pageButton = -1, .page = "frm웨이팅", .control = "CMD2_0", .otherButton = 1,
     .requests = {"/Admin/waitstatechange.php", "/Admin/WaittingLoad.php"}, .lastBox = "처리되었습니다.",
     .byTheWorker = "/program/waitloading.php",
     .road = {kFirstPhone}, .otherControl = "CMD2_1"},
    {.name = "call", .pageButton = -1, .page = "frm웨이팅", .control = "CMD2_1", .otherButton = 1,
     .requests = {"/Admin/waitstatechange.php", "/Admin/WaittingLoad.php"}, .lastBox = "처리되었습니다.",
     .byTheWorker = "/program/waitloading.php",
     .road = {kFirstPhone}, .otherControl = "CMD2_0"},
    {.name = "enter", .pageButton = -1, .page = "frm웨이팅", .control = "CMD2_2", .otherButton = 1,
     .requests = {"/Admin/waitstatechange.php", "/Admin/WaittingLoad.php"}, .lastBox = "처리되었습니다.",
     .byTheWorker = "/program/waitloading.php",
     .road = {kFirstPhone}, .otherControl = "CMD2_0"},
    {.name = "cancel", .pageButton = -1, .page = "frm웨이팅", .control = "CMD2_3", .otherButton = 1,
     .requests = {"/Admin/waitstatechange.php", "/Admin/WaittingLoad.php"}, .lastBox = "처리되었습니다.",
     .byTheWorker = "/program/waitloading.php",
     .prepare = giveAReason, .road = {kFirstPhone}, .otherControl = "CMD2_0"},
};
INSTANTIATE_TEST_SUITE_P(DetailActions, RequestsOnTheirWayTest, ::testing::ValuesIn(kDetailActions),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// 문자 전송 on the statistics page (opened once the local history is prepared) to the first
// guest a search found: the remaining points are checked, then the message goes out.
void writeToTheFirstGuest(QWidget& statistics, shop::ShopService&)
{
    auto* search = test::namedChild<QPushButton>(statistics, "CMD(3)");
    test::press(search);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->isEnabled(); }, 10000));
    Grid& found = *test::namedChild<Grid>(statistics, "SPR(0)");
    ASSERT_GE(found.maxRows(), 1);
    test::pressCell(found, 2, 1);
    auto* text = test::namedChild<QPlainTextEdit>(statistics, "txtSMS");
    text->setFocus();
    text->setPlainText(QStringLiteral("이번 주말 방문해 주세요"));
}

// The same while the board behind the page turns its own wait picture over a reload of its
// list, as it does most of the time against a slow service: the page still shows its own.
void writeWhileTheBoardReloads(QWidget& statistics, shop::ShopService& service)
{
    writeToTheFirstGuest(statistics, service);
    auto* board = statistics.window()->findChild<QWidget*>(QStringLiteral("frm웨이팅"));
    ASSERT_TRUE(board);
    showWaitPicture(test::namedChild<QLabel>(*board, "picWait"), true);
}

const PressCase kStatistics[] = {
    {.name = "bulkMessage", .pageButton = 4, .page = "frm통계", .control = "CMD(5)", .otherButton = 1,
     .requests = {"/program/alramsavingLoading.php", "/program/sendCouponSMS.php"}, .lastBox = "성공!",
     .prepare = writeWhileTheBoardReloads, .typedInto = "txtSMS"},
};
INSTANTIATE_TEST_SUITE_P(Statistics, RequestsOnTheirWayTest, ::testing::ValuesIn(kStatistics),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });
