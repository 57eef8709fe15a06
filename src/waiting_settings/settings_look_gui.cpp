#include "waiting_settings/settings_look_gui.h"

#include "foundation/app_state.h"
#include "foundation/grid_widget.h"
#include "foundation/paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tn::settings {

namespace {
QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

void setPanelColours(QPushButton* button, const QColor& fore, const QColor& back, const QColor& frameColour,
                     int frameWidth)
{
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background-color: %2; border: %4px solid %3;"
                                         " border-radius: 3px; }"
                                         "QPushButton:pressed { color: %2; background-color: %1; }")
                              .arg(rgb(fore), rgb(back), rgb(frameColour))
                              .arg(frameWidth));
}

QPushButton* panelButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                         const QColor& frameColour, int frameWidth)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("나눔고딕 ExtraBold"));
    font.setPointSize(11);
    button->setFont(font);
    setPanelColours(button, Qt::white, kBlue, frameColour, frameWidth);
    return button;
}

QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QString skinFile(const QString& name)
{
    if (Env.SkinPath.isEmpty())
        return {};
    const QString path = resolvePath(Env.SkinPath + name);
    return QFileInfo::exists(path) ? path : QString();
}

QLabel* makeWaitPicture(QWidget* window)
{
    auto* picWait = new QLabel(window);
    picWait->setObjectName(QStringLiteral("picWait"));
    picWait->resize(100, 100);
    picWait->setStyleSheet(QStringLiteral("background: white; border: 1px solid #888;"));
    auto* imgWait = new QLabel(picWait);
    imgWait->setObjectName(QStringLiteral("imgWait"));
    imgWait->setAlignment(Qt::AlignCenter);
    imgWait->setGeometry(0, 0, 100, 100);
    imgWait->setText(QStringLiteral("잠시만 기다려 주세요"));
    imgWait->setWordWrap(true);
    if (const QString file = skinFile(QStringLiteral("\\0106.gif")); !file.isEmpty()) {
        const QPixmap picture(file);
        if (!picture.isNull()) {
            imgWait->setPixmap(picture);
            imgWait->resize(picture.size());
            picWait->resize(picture.size());
        }
    }
    centreWaitPicture(picWait);
    return picWait;
}

void centreWaitPicture(QLabel* picWait)
{
    QWidget* window = picWait->parentWidget();
    picWait->move((window->width() - picWait->width()) / 2, (window->height() - picWait->height()) / 2);
    picWait->hide();
}

WaitShown::WaitShown(QLabel* picWait) : m_picWait(picWait)
{
    m_picWait->raise();
    m_picWait->show();
    QApplication::processEvents();
}

WaitShown::~WaitShown()
{
    m_picWait->hide();
}

void setSkinBackground(QWidget* window, const QString& name)
{
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    const QString file = skinFile(name);
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    if (!picture.isNull())
        palette.setBrush(QPalette::Window, QBrush(picture.scaled(window->size())));
    else
        palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
}

void paintListHeader(QPainter& painter, const QRect& rect, const QString& text)
{
    painter.fillRect(rect, kHeaderBack);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void ownerDrawHeaderRow(Grid& grid)
{
    grid.setCellType(GridAll, 0, GridCellType::OwnerDrawn);
    grid.setCellType(0, 0, GridCellType::OwnerDrawn);
    Grid* target = &grid;
    grid.setCellPainter([target](QPainter& painter, const QRect& rect, int col, int row) {
        if (row == 0)
            paintListHeader(painter, rect, target->text(col, row));
    });
}

void setUpListGrid(Grid& grid, const QStringList& headers, const QList<int>& widths, const QList<int>& presets)
{
    grid.setMaxRows(0);
    grid.setMaxCols(int(headers.size()) - 1);
    grid.setRowSelection(true);
    grid.setScrollBars(true);
    grid.setRowHeight(GridAll, 39);
    grid.setRowHeight(0, 25);
    grid.setFontSize(GridAll, GridAll, 10);
    grid.setFontSize(0, GridAll, 10);
    grid.setFontSize(GridAll, 0, 10);
    for (int col = 0; col < int(headers.size()); ++col) {
        grid.setText(col, 0, headers[col]);
        grid.setColWidth(col, widths.value(col));
    }
    for (int col = 1; col < int(headers.size()); ++col)
        SpreadColumnSetup(grid, col, presets.value(col));
    스프레드_색상초기화7(grid);
    ownerDrawHeaderRow(grid);
}

void frameAround(QWidget* grid)
{
    auto* frame = new QFrame(grid->parentWidget());
    frame->setObjectName(QStringLiteral("BD_0"));
    frame->setGeometry(grid->x() - 1, grid->y() - 1, grid->width() + 3, grid->height() + 3);
    frame->setStyleSheet(QStringLiteral("QFrame#BD_0 { border: 1px solid rgb(112, 112, 112); }"));
    frame->lower();
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace tn::settings
