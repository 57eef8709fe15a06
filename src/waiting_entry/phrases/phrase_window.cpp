/*
 * Provides the frameless dialog that the phrase editor and the pickers build on: a heading, a
 * close area, the phrase list and numbered buttons. The constructor makes the common parts,
 * derived classes add their buttons and list connections, and firstLoad follows the first paint.
 * Load_상용구 fills the list and records what the service gave, so that it can later be compared with
 * phrases(). Button presses end in the virtual CMD_Click, and the close area ends in reject.
 */
#include "waiting_entry/phrases/phrase_window.h"

#include "foundation/session/shop_session.h"
#include "foundation/error_report.h"
#include "foundation/message_box.h"
#include "foundation/program_name.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/first_paint_gui.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "waiting_entry/entry_look_gui.h"
#include "waiting_entry/phrases/phrases.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace tn {

PhraseWindow::PhraseWindow(ShopSession& session, const QString& name, const QString& category, const QString& heading,
                           const QRect& listArea, QWidget* anchor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , 상용구구분(category)
    , m_anchor(anchor)
{
    setObjectName(name);
    // The opener names the window after what it holds; until then it bears the program's name.
    setWindowTitle(programName());
    // A failure in here is logged instead of leaving the constructor, so the derived constructor
    // still runs afterwards.
    try {
        setFixedSize(670, 710);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(40, 52, 70));
        setPalette(palette);
        if (anchor)
            placeOver(this, anchor);
        FormRound(this, 11);

        lblTitle = placedLabel(this, QStringLiteral("lblTitle"), heading, QRect(18, 15, 400, 36),
                               {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
        QFont titleFont(QStringLiteral("나눔고딕 ExtraBold"), 18);
        titleFont.setBold(true);
        lblTitle->setFont(titleFont);
        lblTitle->setStyleSheet(QStringLiteral("color: white;"));

        lblTerminate = placedLabel(this, QStringLiteral("lblTerminate"), {}, QRect(610, 0, 60, 55));
        lblTerminate->setCursor(Qt::PointingHandCursor);
        lblTerminate->setStyleSheet(QStringLiteral("color: white;"));
        lblTerminate->setFont(QFont(QStringLiteral("나눔고딕"), 18));
        lblTerminate->installEventFilter(this);

        L1 = new QListWidget(this);
        L1->setObjectName(QStringLiteral("L1"));
        L1->setGeometry(listArea);
        L1->setSelectionMode(QAbstractItemView::SingleSelection);
        L1->setFont(panelFont(15.75));

        picWait = new WaitPicture(this, QSize(100, 100), QStringLiteral("잠시만 기다려 주세요..."));
        picWait->readSkin();
        // The list is asked for after the window's first paint, never before the window is on
        // screen: the request then waits over the drawn window and its wait picture.
        new FirstPaintGate(this, [this] {
            // By now construction is over, so this virtual call reaches the derived class's
            // firstLoad; made directly in the constructor, it would run the base version.
            if (첫활성화 && takeFirstActivation(첫활성화, logName()))
                firstLoad();
        });

        const QString background = skinPicturePath(QStringLiteral("\\0401a.gif"));
        if (!background.isEmpty()) {
            // Scaled to the window's size, which is why setFixedSize has to come earlier. The
            // local palette already holds the plain colour, and the picture replaces it.
            palette.setBrush(QPalette::Window, QPixmap(background).scaled(size()));
            setPalette(palette);
        } else {
            // The close label was made without text; it gets a visible cross when there is no
            // background picture.
            lblTerminate->setText(QStringLiteral("✕"));
        }
    } catch (const std::exception& error) {
        logException(name, QStringLiteral("Form_Load"), 0, error);
    }
}

PhraseWindow::~PhraseWindow() = default;

QPushButton* PhraseWindow::addButton(int index, const QString& caption, const QRect& geometry, double pointSize,
                                     QWidget* container)
{
    QPushButton* button = panelButton(container ? container : this, QStringLiteral("CMD_%1").arg(index), caption,
                                      geometry, {.font = panelFont(pointSize), .fill = kEntryAccent});
    // Buttons may be added in any order of index: the pickers add 0, 2, 1. Adding 2 first grows
    // the list to three places, and a place not yet filled holds null.
    if (int(CMD.size()) <= index)
        CMD.resize(size_t(index) + 1, nullptr);
    CMD[size_t(index)] = button;
    connect(button, &QPushButton::clicked, this, [this, index] {
        // Exceptions are caught here because Qt does not support them passing out of a slot into
        // its event loop.
        try {
            CMD_Click(index);
        } catch (const std::exception& error) {
            logException(logName(), QStringLiteral("CMD_Click"), 0, error);
        }
    });
    button->installEventFilter(this);
    return button;
}

void PhraseWindow::firstLoad()
{
    Load_상용구();
}

void PhraseWindow::Load_상용구()
{
    try {
        // Cleared before the request, so that a failed answer or an exception leaves the window
        // marked as not loaded. The editor relies on this to shut editing and to send nothing
        // back.
        m_loaded = false;
        // The lambda limits the life of the wait object to the request, so it is gone before a
        // message box opens.
        Loaded<QStringList> loaded = [this] {
            WaitShown wait(picWait);
            return loadPhrases(m_session.login(), 상용구구분);
        }();
        // Returning before the list is cleared keeps the rows and m_loadedPhrases of an earlier
        // load, though m_loaded is now false.
        if (!loaded) {
            MsgBox::show(QStringLiteral("상용구 목록을 불러오지 못했습니다."));
            return;
        }
        m_loaded = true;
        // Kept apart from the list widget, whose items the editor changes; the editor finds out
        // whether there is anything to save by comparing the two.
        m_loadedPhrases = std::move(*loaded);
        L1->clear();
        // Phrases are items of their own: the list shows them as plain text.
        L1->addItems(m_loadedPhrases);
    } catch (const std::exception& error) {
        logException(logName(), QStringLiteral("Load_상용구"), 0, error);
    }
}

QStringList PhraseWindow::phrases() const
{
    QStringList list;
    // Read from the widget, so the result carries additions, deletions and the current order, not
    // what was loaded.
    for (int i = 0; i < L1->count(); ++i)
        list << L1->item(i)->text();
    return list;
}

void PhraseWindow::lblTerminate_Click()
{
    // QDialog's reject ends in done(), so a derived window that overrides done(), as the editor
    // does to save, is also reached from the close area.
    reject();
}

void PhraseWindow::keyPressEvent(QKeyEvent* event)
{
    if (!swallowDialogKey(event))
        QDialog::keyPressEvent(event);
}

bool PhraseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter is asked only when the helper has not taken the event.
    return filterCloseAreaAndDoublePress(watched, event, lblTerminate, [this] { lblTerminate_Click(); })
        || QDialog::eventFilter(watched, event);
}

void PhraseWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The window system does the move where it can. Otherwise m_dragging is set and mouseMoveEvent
    // moves the window itself; the two must not both run.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    // The offset from the window's corner to the pointer stays fixed during a drag. Pressed at
    // (500, 300) with the window at (400, 200) it is (100, 100), so a pointer at (520, 310) puts
    // the window at (420, 210).
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void PhraseWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    event->accept();
}

void PhraseWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

} // namespace tn
