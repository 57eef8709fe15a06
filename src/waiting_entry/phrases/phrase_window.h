#pragma once

// What the three canned phrase windows share (the two pickers and the editor): 670 x 710
// pixels with rounded corners, centred on the window that opened the chain (the entry detail
// window, or the main window from the waiting settings), a heading, a close area in the top
// right corner, the phrase list L1 and its loading. Their button clicks log no start line and
// leave the button enabled, unlike the other button arrays.

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tn {

class ShopSession;
class WaitPicture;

class PhraseWindow : public QDialog
{
public:
    ~PhraseWindow() override;

    // Fills L1 with the category's list, the wait picture shown meanwhile. A list that did not
    // come back is said at once, and L1 keeps what it showed.
    void Load_상용구();
    // The last load came back (an empty list then is the category's).
    bool listLoaded() const { return m_loaded; }
    // The list as the last load that came back gave it.
    const QStringList& loadedPhrases() const { return m_loadedPhrases; }
    QStringList phrases() const;

    // The window the chain of phrase windows centres on.
    QWidget* anchor() const { return m_anchor; }

    virtual void CMD_Click(int index) = 0;
    virtual void lblTerminate_Click();

protected:
    // The phrases of the session's shop; the windows a phrase window opens get the session.
    PhraseWindow(ShopSession& session, const QString& name, const QString& category, const QString& heading,
                 const QRect& listArea, QWidget* anchor, QWidget* parent);

    // The phrase list and the buttons, which each window fills and answers in its own way.
    QListWidget* list() const { return L1; }
    const std::vector<QPushButton*>& buttons() const { return CMD; }

    QPushButton* addButton(int index, const QString& caption, const QRect& geometry, double pointSize,
                           QWidget* container = nullptr);
    QString logName() const { return objectName(); }
    // The phrase category, sent as "selectText"; every opener gives "웨이팅".
    const QString& category() const { return 상용구구분; }
    ShopSession& session() const { return m_session; }
    // What the window asks for when it is first on screen: the list.
    virtual void firstLoad();

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A press on the background moves the window: the system moves it where it can, the
    // window follows the mouse itself where the system refuses.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QListWidget* L1 = nullptr;
    std::vector<QPushButton*> CMD;
    ShopSession& m_session;
    const QString 상용구구분;
    // The first load is still to come: it runs once the window has been painted.
    bool 첫활성화 = true;

    QLabel* lblTitle = nullptr;
    QLabel* lblTerminate = nullptr;
    WaitPicture* picWait = nullptr;

    QPointer<QWidget> m_anchor;
    bool m_loaded = false;
    QStringList m_loadedPhrases;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace tn
