/*
 * Builds, decorates and drives the controls of the program's windows. The factory functions create
 * a control with its parent as owner, then name, place and style it. Behaviour is added through
 * event filters owned by the window or button, which see a key or mouse event before the control
 * does and either swallow it or let it through. A wait picture is shown and hidden around slow
 * work, either directly or by a scope object. A button press runs as one fixed sequence: the
 * button is shut, the action runs, exceptions are logged, and the button is opened again.
 */
#include "foundation/ui/window_helpers_gui.h"

#include "foundation/error_report.h"
#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/wait_look_gui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace tn {

// The mask is a fixed region worked out from the window's present size, so it has to be made again
// after a resize, as PageButton::resizeEvent does. A corner of 0 or less leaves the full
// rectangle.
void FormRound(QWidget* window, double corner)
{
    if (!window)
        return;
    // The corners are quarters of an ellipse of corner x corner pixels, over the window's own
    // pixels. Each row near the top is cut by as many pixels at both ends, and the row as far from
    // the bottom as that one, so that the four corners are alike and the edges between them whole.
    const int width = window->width();
    const int height = window->height();
    // The corner is the ellipse's full width, so half of it is the radius. Capping it at half the
    // width and half the height keeps the cuts of opposite corners from overlapping in a small
    // window.
    const double radius = std::min({std::nearbyint(corner) / 2.0, width / 2.0, height / 2.0});
    QRegion region(0, 0, width, height);
    for (int y = 0; y < int(std::ceil(radius)); ++y) {
        const double above = radius - (y + 0.5);
        // The circle is measured at the middle of the row, hence the 0.5 above. With a corner of
        // 10 the radius is 5: row 0 lies 4.5 above the centre, the root of 25 - 20.25 is 2.18, and
        // 5 - 2.18 rounds to a cut of 3. Rows 1 and 2 lose one pixel at each end, rows 3 and 4
        // none.
        const int cut = int(std::lround(radius - std::sqrt(std::max(0.0, radius * radius - above * above))));
        if (cut <= 0)
            continue;
        for (const int row : {y, height - 1 - y})
            region -= QRegion(0, row, cut, 1) + QRegion(width - cut, row, cut, 1);
    }
    window->setMask(region);
}

// The opacity is written only when the result is 0, so a caller's earlier value survives a refused
// percentage. A null opacity just asks whether the percentage applies.
int windowAlphaFor(int percent, int* opacity)
{
    if (percent < std::numeric_limits<int16_t>::min() || percent > std::numeric_limits<int16_t>::max())
        return 2;
    // The percentage is a transparency: 25 gives 191.25, rounded to 191. Only 0 to 100 pass the
    // range test below, since -1 gives 258 and 101 gives -3.
    const double value = std::nearbyint((100.0 - percent) / 100.0 * 255.0);
    if (value < 0 || value > 255)
        return 1;
    if (opacity)
        *opacity = int(value);
    return 0;
}

// A refused percentage leaves the window's opacity as it was. A null window is accepted, and the
// result still tells whether the percentage was usable.
int SetWindowAlpha(QWidget* window, int percent)
{
    int opacity = 255;
    const int result = windowAlphaFor(percent, &opacity);
    if (result == 0 && window)
        window->setWindowOpacity(opacity / 255.0);
    return result;
}

void CopyForegroundWindow(QLabel* picture, QColor colour, int x, int y)
{
    if (!picture || !picture->parentWidget())
        return;
    // Scaling by black would turn the whole snapshot black, so black counts as no colour given,
    // like the invalid default.
    if (!colour.isValid() || colour.rgb() == qRgb(0, 0, 0))
        colour = QColor(128, 128, 128);
    // grab() draws the window's widgets themselves, not the screen: the hidden picture is left
    // out of it at once.
    picture->hide();
    QWidget* window = picture->parentWidget();
    // The picture's geometry is in its parent's coordinates, so exactly the part of the window
    // that it covers is grabbed. The 32-bit format lets the loop below treat each scan line as an
    // array of QRgb.
    QImage shot = window->grab(picture->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    // Each channel scaled by the colour's: white becomes the colour and black stays black, as
    // with the bits ANDed, but a smoothed edge lighter than the colour's half keeps its shade
    // (ANDed, it turned into the background, and thin strokes of text fell apart).
    const int red = colour.red();
    const int green = colour.green();
    const int blue = colour.blue();
    for (int row = 0; row < shot.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(row));
        for (int col = 0; col < shot.width(); ++col) {
            const QRgb pixel = line[col];
            // With a colour of 128 a white channel becomes 255 * 128 / 255 = 128, and one of 200
            // becomes 100, the fraction dropped.
            line[col] = qRgb(qRed(pixel) * red / 255, qGreen(pixel) * green / 255, qBlue(pixel) * blue / 255);
        }
    }
    QPixmap canvas(picture->size());
    // When x or y shifts the snapshot, the strip it leaves uncovered shows the plain colour.
    canvas.fill(colour);
    QPainter painter(&canvas);
    painter.drawImage(x, y, shot);
    // Drawing has to be finished before the label is given the pixmap.
    painter.end();
    picture->setPixmap(canvas);
    picture->show();
    picture->raise();
}

bool skinBackground(QWidget* window, const QString& name, const QPixmap& builtIn)
{
    if (!window)
        return false;
    // A child widget does not paint its palette's background by itself, so without this the brush
    // set below could stay unseen.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    const QString file = skinPicturePath(name);
    // A file that is found but cannot be decoded gives a null pixmap and so falls back just as a
    // missing one does.
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    // The picture is stretched to the size the window has now, so the window must have its final
    // size before this call. The built-in picture is used unscaled and has to be made in the right
    // size.
    if (!picture.isNull())
        palette.setBrush(QPalette::Window, QBrush(picture.scaled(window->size())));
    else if (!builtIn.isNull())
        palette.setBrush(QPalette::Window, QBrush(builtIn));
    else
        palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    return !picture.isNull();
}

QPixmap titleBandPicture(const QSize& size, int band, const QColor& colour)
{
    QPixmap picture(size);
    picture.fill(QColor(244, 246, 249));
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width(), band, colour);
    return picture;
}

// A repeated call changes the number of rows but adds the style rule only once. A count of 0 or
// less leaves the list as it is.
void ComboDisplayNo2(QWidget*, QComboBox* combo, int rows)
{
    if (!combo || rows <= 0)
        return;
    combo->setMaxVisibleItems(rows);
    // A style that opens the list over the box as a menu (Fusion) shows every item, as tall as
    // the screen; the list below the box keeps to the rows, with a scroll bar.
    if (!combo->styleSheet().contains(QStringLiteral("combobox-popup")))
        combo->setStyleSheet(combo->styleSheet() + QStringLiteral(" QComboBox { combobox-popup: 0; }"));
}

void setCalendarPopup(QDateEdit* picker)
{
    // The calendar widget can be asked for only once the popup is switched on, so this comes
    // first.
    picker->setCalendarPopup(true);
    QCalendarWidget* calendar = picker->calendarWidget();
    auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    auto* layout = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr;
    // The parts are found by the names Qt gives them internally. If one is not found, the popup
    // still works and just keeps Qt's own heading.
    if (!month || !year || !yearEdit || !layout)
        return;
    // The year button shows the year box's text, which the calendar writes at each new page.
    yearEdit->setSuffix(QStringLiteral("년"));
    // The new suffix has to reach the button by hand for the page already showing.
    year->setText(yearEdit->text());
    const int monthAt = layout->indexOf(month);
    // Taking out a year that stands after the month does not shift the month, so monthAt stays
    // valid: with the month at 2 and the year at 4, the year goes in at 2 and the month moves to
    // 3. A year already in front is left there.
    if (layout->indexOf(year) > monthAt) {
        layout->removeWidget(year);
        layout->insertWidget(monthAt, year);
    }
}

void TrayIconDelete(QWidget*)
{
}

void SendKeysW10(const QString& keys, bool)
{
    if (keys != QLatin1String("{TAB}"))
        return;
    // The Tab goes to the focused control itself, so a control that uses Tab for its own purposes
    // gets it, unlike the Tab that EnterMovesToNextField gives to the window. Without a focused
    // control nothing is sent.
    if (QWidget* focus = QApplication::focusWidget()) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
    }
}

namespace {

bool isMultiLineOrGrid(const QWidget* widget)
{
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget);
}

// One filter object serves the window and the children it has when the filter is installed. It
// turns an Enter into a focus move unless the control keeps its Enter, and being the window's
// child it is deleted with it.
class EnterMovesToNextField : public QObject
{
public:
    EnterMovesToNextField(QWidget* window, const QList<QWidget*>& keepEnter, bool named)
        : QObject(window), m_window(window), m_named(named)
    {
        for (QWidget* widget : keepEnter)
            m_keep.append(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Return is the main key, Enter the one on the number pad.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QWidget* widget = qobject_cast<QWidget*>(watched);
        if (!widget || keepsEnter(widget))
            return false;
        // A grid that keeps its Enter leaves it unhandled, so it travels on to the grid's parents:
        // there it is still the grid's.
        QWidget* focus = QApplication::focusWidget();
        // A focused button is left out of this test, so an Enter that it leaves unhandled moves
        // the focus once it reaches the parent.
        if (focus && focus != widget && widget->isAncestorOf(focus) && !qobject_cast<QAbstractButton*>(focus)
            && keepsEnter(focus))
            return false;
        // A Tab given to the window moves the focus along the chain from the focused control,
        // whatever that control would make of a Tab of its own.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // This Tab passes through the same filter on the window, which lets it by because it is
        // neither Return nor Enter, so the call does not recurse.
        QApplication::sendEvent(m_window, &tab);
        // Swallowing the Enter keeps it from the control and from a dialog's default button.
        return true;
    }

private:
    bool keepsEnter(QWidget* widget) const
    {
        // Buttons keep their Enter in both modes, whether or not they are named.
        if (qobject_cast<QAbstractButton*>(widget))
            return true;
        // Viewports of multi-line boxes and grids receive the keys of their owners.
        QWidget* owner = widget->parentWidget();
        if (!m_named)
            return isMultiLineOrGrid(widget) || (owner && isMultiLineOrGrid(owner));
        // Naming a grid or multi-line box covers its viewport too. Naming any other kind of
        // container does not cover the controls inside it.
        for (const QPointer<QWidget>& keep : m_keep) {
            if (keep && (keep == widget || (keep == owner && isMultiLineOrGrid(owner))))
                return true;
        }
        return false;
    }

    QWidget* m_window;
    // The weak pointers turn null when a named control is deleted, and the loop in keepsEnter then
    // skips them.
    QList<QPointer<QWidget>> m_keep;
    // Tells an empty list from no list: with an empty one even grids and multi-line boxes give up
    // their Enter, without one they keep it.
    bool m_named;
};

// The search goes through all levels of children but only once: a control added later has no
// filter of its own, and its Enter is seen only if it leaves the key unhandled and it travels up
// to a parent.
void installOnChildren(QWidget* window, QObject* filter)
{
    window->installEventFilter(filter);
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(filter);
}

// Handlers run before the button's own handling, so a pressed handler still sees the state from
// before the press. Which mouse button was used is not looked at.
class ButtonMouse : public QObject
{
public:
    ButtonMouse(QAbstractButton* button, int index, ButtonMouseHandlers handlers)
        : QObject(button), m_index(index), m_handlers(std::move(handlers))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (m_handlers.pressed)
                m_handlers.pressed(m_index);
            break;
        case QEvent::MouseButtonRelease:
            if (m_handlers.released)
                m_handlers.released(m_index);
            break;
        // Qt reports a double click as press, release, double click, release. The pressed handler
        // therefore runs once and the released handler twice, with the double click between them.
        case QEvent::MouseButtonDblClick:
            if (m_handlers.doubleClicked) {
                m_handlers.doubleClicked(m_index);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    int m_index;
    ButtonMouseHandlers m_handlers;
};

// White text on the fill, the colours swapped while the mouse holds it, a rounded outline of
// three pixels in the fill; greyed while the button is disabled.
QString panelButtonStyle(const QColor& fill)
{
    // The disabled rule is appended last because, of two style rules of equal weight, the later
    // one wins: a disabled button looks disabled even while pressed.
    return QStringLiteral("QPushButton { color: white; background-color: %1; border: 3px solid %1; border-radius: 3px; }"
                          "QPushButton:pressed { color: %1; background-color: white; }")
               .arg(styleSheetRgb(fill))
        + disabledButtonRule();
}

QPixmap builtInWaitPicture(const QSize& size, const QString& caption)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(kPageBlue, 3));
    // A pen of 3 reaches one pixel to either side of its line. In a width of 200 the lines lie at
    // 1 and 198, so the frame covers 0 to 2 and 197 to 199 and nothing is clipped.
    painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    QFont font(QStringLiteral("나눔고딕 ExtraBold"));
    // A sixth of the height, held between 10 and 16 pixels: a height of 90 gives 15, 30 gives 10
    // and 200 gives 16.
    font.setPixelSize(std::max(10, std::min(size.height() / 6, 16)));
    painter.setFont(font);
    painter.setPen(kPageBlue);
    painter.drawText(picture.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return picture;
}

} // namespace

void installEnterMovesToNextField(QWidget* window)
{
    if (!window)
        return;
    installOnChildren(window, new EnterMovesToNextField(window, {}, false));
}

void installEnterMovesToNextField(QWidget* window, const QList<QWidget*>& keepEnter)
{
    if (!window)
        return;
    installOnChildren(window, new EnterMovesToNextField(window, keepEnter, true));
}

QFont windowFont(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

// Labels draw with this palette role. Widgets that draw with the Text or ButtonText role, such as
// edit boxes, are not recoloured by it.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                    const LabelLook& look)
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setTextFormat(look.format);
    label->setGeometry(geometry);
    label->setAlignment(look.alignment);
    if (look.wordWrap)
        label->setWordWrap(true);
    if (look.font)
        label->setFont(*look.font);
    if (look.colour.isValid())
        setTextColour(label, look.colour);
    if (look.cursor)
        label->setCursor(*look.cursor);
    if (look.mouseThrough)
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QPlainTextEdit* placedTextBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = placed(new QPlainTextEdit(parent), name, geometry);
    // Otherwise Tab would write a tab character into the text.
    box->setTabChangesFocus(true);
    return box;
}

QComboBox* placedComboBox(QWidget* parent, const QString& name, const QStringList& items, int selected,
                          const QRect& geometry)
{
    auto* combo = placed(new QComboBox(parent), name, geometry);
    combo->addItems(items);
    // Adding items to an empty list selects the first one, so the selection, -1 included, has to
    // be set afterwards.
    combo->setCurrentIndex(selected);
    return combo;
}

QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment)
{
    return placedLabel(parent, QString(), text, geometry, {.alignment = alignment});
}

QPushButton* placedButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                          const ButtonLook& look)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    if (!look.takesFocus)
        button->setFocusPolicy(Qt::NoFocus);
    if (look.font)
        button->setFont(*look.font);
    if (!look.styleSheet.isEmpty())
        button->setStyleSheet(look.styleSheet);
    return button;
}

QPushButton* panelButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                         const PanelLook& look)
{
    if (look.fill)
        return placedButton(parent, name, text, geometry,
                            {.font = look.font, .styleSheet = panelButtonStyle(*look.fill)});
    // PageButton sets its own focus policy and cursor and paints itself with font(), so the font
    // given here reaches its caption without a style sheet.
    auto* button = placed(new PageButton(text, parent), name, geometry);
    button->setAutoDefault(false);
    button->setFont(look.font);
    return button;
}

void installButtonMouse(QAbstractButton* button, int index, ButtonMouseHandlers handlers)
{
    if (button)
        button->installEventFilter(new ButtonMouse(button, index, std::move(handlers)));
}

// Transparency is dropped: only red, green and blue are written.
QString styleSheetRgb(const QColor& colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString disabledButtonRule()
{
    // Only the border's colour is set, so the width and rounding from the button's own rules stay.
    return QStringLiteral("QPushButton:disabled { color: %1; background-color: %2; border-color: %2; }")
        .arg(styleSheetRgb(kDisabledCaption), styleSheetRgb(kDisabledFill));
}

QIcon pictureWithShutLook(const QPixmap& picture)
{
    QIcon icon(picture);
    // In this format the colours are not multiplied by the alpha, so they can be rewritten while
    // the alpha is carried over unchanged.
    QImage shut = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const int lightest = 255, darkest = qGray(kDisabledCaption.rgb());
    for (int y = 0; y < shut.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shut.scanLine(y));
        for (int x = 0; x < shut.width(); ++x) {
            // Squeezes the greys 0 to 255 into darkest to 255. If darkest were 155, black would
            // become 155, a grey of 102 would become 195, and white would stay 255.
            const int grey = darkest + qGray(line[x]) * (lightest - darkest) / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    QPixmap shutPicture = QPixmap::fromImage(shut);
    // Both pictures of the icon need the same ratio to appear equally large.
    shutPicture.setDevicePixelRatio(picture.devicePixelRatio());
    icon.addPixmap(shutPicture, QIcon::Disabled);
    return icon;
}

PageButton::PageButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

PageButton::~PageButton() = default;

void PageButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PageButton::setPressedLook(bool pressed)
{
    if (!isEnabled() || pressed == m_pressed)
        return;
    m_pressed = pressed;
    // Painted at once rather than queued, because the click that follows a release may keep the
    // thread busy before the next paint.
    repaint();
}

void PageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool enabled = isEnabled();
    const QColor fill = !enabled ? kDisabledFill : m_pressed ? QColor(Qt::white) : kPageBlue;
    const QColor caption = !enabled ? kDisabledCaption : m_pressed ? kPageBlue : QColor(Qt::white);
    // The picture shows only in the normal state; pressed and disabled cover it with a plain fill.
    // The caption is drawn in every state, over the picture too.
    if (m_picture.isNull() || m_pressed || !enabled)
        painter.fillRect(rect(), fill);
    else
        painter.drawPixmap(rect(), m_picture);
    if (m_pressed) {
        painter.setPen(QPen(kPageBlue, 3));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on its line, so moving the line in by 1.5 puts all three pixels
        // inside the button.
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    painter.setPen(caption);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void PageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setPressedLook(true);
    QPushButton::mousePressEvent(event);
}

void PageButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The normal look comes back before the click runs its action.
    setPressedLook(false);
    QPushButton::mouseReleaseEvent(event);
}

void PageButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    FormRound(this, 3);
}

// The caller's font is used, and the painter is left with a white pen.
void paintPageHeaderCell(QPainter& painter, const QRect& rect, const QString& text)
{
    painter.fillRect(rect, kPageBlue);
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

WaitPicture::WaitPicture(QWidget* parent, const QSize& size, const QString& caption)
    : QLabel(parent), m_caption(caption)
{
    setObjectName(QStringLiteral("picWait"));
    resize(size);
    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("imgWait"));
    // The inner label takes the size once, which is why resize() comes before it.
    m_img->setGeometry(rect());
    m_img->setAlignment(Qt::AlignCenter);
    // A child hidden explicitly stays hidden when its window is first shown.
    hide();
    // Every window that waits holds a wait picture: its waits show from the first one on.
    installWaitLook();
}

WaitPicture::~WaitPicture() = default;

// May be called again: a movie already loaded is kept, and a missing one is looked for anew. The
// centring uses the parent's present size, so call it once the window has been sized.
bool WaitPicture::readSkin()
{
    if (!m_movie) {
        if (const QString file = skinPicturePath(QStringLiteral("\\0106.gif")); !file.isEmpty()) {
            // Only the header is read here; the frames are decoded when the picture is started,
            // not before the window's first paint.
            auto* movie = new QMovie(file, {}, this);
            if (movie->isValid()) {
                m_movie = movie;
                m_img->setMovie(m_movie);
            } else {
                delete movie;
            }
        }
    }
    if (!m_movie)
        useBuiltInPicture();
    if (QWidget* window = parentWidget())
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
    hide();
    return m_movie != nullptr;
}

// The built-in picture is drawn (with its font lookup) only for a window whose skin lacks the
// picture, once.
void WaitPicture::useBuiltInPicture()
{
    // The pixmap itself marks that the picture has been drawn, so later starts reuse it.
    if (m_img->pixmap().isNull())
        m_img->setPixmap(builtInWaitPicture(size(), m_caption));
}

void WaitPicture::start()
{
    startWithNextPaint();
    // Painted now, it shows from the first moment of the work that follows, before any wait
    // of that work serves the window's paints.
    repaint();
}

void WaitPicture::startWithNextPaint()
{
    // Covers a picture started without readSkin() too: with no movie loaded it shows the built-in
    // one.
    if (!m_movie)
        useBuiltInPicture();
    raise();
    show();
    if (m_movie)
        m_movie->start();
}

void WaitPicture::stop()
{
    // A hidden picture would otherwise go on decoding frames.
    if (m_movie)
        m_movie->stop();
    hide();
}

// Takes a plain label as well as a WaitPicture; the label must not be null. The dynamic_cast picks
// out a WaitPicture, whose movie has to be started and stopped along with it.
void showWaitPicture(QLabel* picWait, bool shown)
{
    auto* shared = dynamic_cast<WaitPicture*>(picWait);
    if (!shown) {
        if (shared)
            shared->stop();
        else
            picWait->hide();
        return;
    }
    if (shared) {
        shared->start();
    } else {
        picWait->raise();
        picWait->show();
        picWait->repaint();
    }
}

// The label must outlive the scope. Scopes are not counted: when two cover the same picture, the
// end of the inner one hides it while the outer one still runs.
WaitShown::WaitShown(QLabel* picWait) : m_picWait(picWait)
{
    showWaitPicture(m_picWait, true);
}

WaitShown::~WaitShown()
{
    showWaitPicture(m_picWait, false);
}

// The button is used again after the action, so the action must not delete it directly.
void runButtonPress(QAbstractButton* button, int index, const std::function<void()>& action,
                    const ButtonPress& press)
{
    MsgLog(press.procedure + QStringLiteral(" Start ") + press.array + QStringLiteral("(%1).Enabled := ").arg(index)
           + trueFalse(button->isEnabled()));
    if (!button->isEnabled())
        return;
    // Shut before the action starts, so that a second press arriving while the action handles
    // events is not taken.
    button->setEnabled(false);
    MsgLog(press.procedure + QStringLiteral(" NextStep"));
    // The timers and deliveries that come during the press run once it has ended.
    const PressScope onItsWay(button);
    // Declared after the press scope and so run before that scope ends: the button has its final
    // state before held-back timers and deliveries run. It also runs when an exception passes
    // through. Neither after nor enabledAfter may throw, as they run inside a destructor.
    const auto enableAgain = qScopeGuard([&] {
        if (press.after)
            press.after();
        // Asked after press.after(), so enabledAfter can judge the state that call left behind.
        if (!press.keepsState)
            button->setEnabled(!press.enabledAfter || press.enabledAfter());
    });
    try {
        action();
    } catch (const std::exception& error) {
        logException(press.module, press.procedure, 0, error);
    }
}

} // namespace tn
