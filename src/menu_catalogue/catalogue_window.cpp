/*
 * Runs the page that edits a shop's menu: category buttons and item tiles to choose from, a form
 * for one item and a row of command buttons. ShowMenuTitle and MenuDISP copy one page of the
 * session's tables into m_categoryButtons and m_tiles, and clicks are answered from those copies.
 * A chosen category goes into m_selected and refills the tiles and printer combos; a chosen tile
 * loads the form. Command presses pass through CMD_Click to runButton. Once a dialog may have
 * changed the shop, tables are fetched first and the category is chosen again afterwards, because
 * drawing reads only the session.
 */
#include "menu_catalogue/catalogue_window.h"

#include "foundation/error_report.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/service_worker.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/fitted_names_gui.h"
#include "foundation/ui/main_window_state.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/pictures_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/ui/working_window_gui.h"
#include "menu_catalogue/option_rows.h"

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <memory>

namespace tn::catalogue {

namespace {

const QString kModule = QStringLiteral("frm메뉴설정");
constexpr QColor kCategoryBack(232, 246, 255);
constexpr QColor kSelectedBack(0, 142, 237);


// A caption shown on a button: "&" would otherwise mark a shortcut letter and vanish.
QString buttonText(QString caption)
{
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// setStyleSheet replaces the whole sheet, so the rule for the disabled look has to be joined to
// every new style.
QString panelStyle(const QColor& fore, const QColor& back)
{
    return QStringLiteral("QPushButton { color: %1; background: %2; border: none; }").arg(styleSheetRgb(fore), styleSheetRgb(back))
        + disabledButtonRule();
}

// The colours of one command button at rest and while pressed, and the frame drawn around it.
struct ButtonLook
{
    QColor fore, back, pressedFore, pressedBack, outline;
    int outlineWidth;
};

// The tests run from top to bottom and the first match wins, so what reaches the last line is
// whatever no test took. Button 12, for example, is red on white with a 1 pixel outline and swaps
// its two colours while pressed.
ButtonLook lookOf(int index)
{
    const QColor white(255, 255, 255), black(0, 0, 0);
    const QColor grey(169, 169, 169), dark(64, 64, 64), mid(136, 136, 136), red(255, 74, 74), blue(0, 142, 237);
    if (index <= 2)
        return {white, grey, black, white, grey, 3};
    if (index <= 5)
        return {white, dark, black, white, dark, 3};
    if (index == 8)
        return {red, white, white, red, red, 3};
    if (index >= 9 && index <= 11)
        return {blue, white, white, blue, blue, 1};
    if (index == 12)
        return {red, white, white, red, red, 1};
    return {black, white, white, mid, mid, 3};  // 6, 7 and 13
}

} // namespace

frm메뉴설정::frm메뉴설정(ShopSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_pictureFetch(new ServiceWorker(QStringLiteral("frm메뉴설정"), this))
{
    setObjectName(QStringLiteral("frm메뉴설정"));
    // The controls must exist before Form_Load, which fills, places and styles them.
    buildControls();
    Form_Load();
}

frm메뉴설정::~frm메뉴설정()
{
    // The fetch on its way is cancelled; the worker, a child, waits for its thread.
    m_pictureFetch->stop();
}

// The creators are looked up at each press, so one set later is used from the next press on.
void frm메뉴설정::setDialogs(const CatalogueDialogs& dialogs)
{
    m_dialogs = dialogs;
}

// Creates the controls at fixed pixel places. What depends on the settings, the skin or the page
// size follows in Form_Load.
void frm메뉴설정::buildControls()
{
    // A child widget paints its palette's window colour only with this set.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(238, 240, 244));
    setPalette(palette);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    setFont(font);

    sspMenuTitle = new QPushButton(this);
    sspMenuTitle->setObjectName(QStringLiteral("sspMenuTitle"));
    sspMenuTitle->setGeometry(14, 8, 420, 44);
    // The buttons take no focus, so a press leaves the cursor in the form field being edited.
    sspMenuTitle->setFocusPolicy(Qt::NoFocus);
    sspMenuTitle->setIconSize(QSize(36, 36));
    sspMenuTitle->setStyleSheet(QStringLiteral("QPushButton { color: black; background: white; border: 1px solid "
                                               "rgb(0,142,237); font-size: 13pt; font-weight: bold; text-align: left; "
                                               "padding-left: 8px; }")
                                + disabledButtonRule());

    for (int i = 0; i < kCategoryButtons; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("ssrMenuTitle%1").arg(i));
        // Two rows of five: button 7 is in column 2 of row 1, so it lies at x 14 + 212 = 226 and y
        // 58 + 29 = 87.
        button->setGeometry(14 + (i % 5) * 106, 58 + (i / 5) * 29, 105, 28);
        button->setFocusPolicy(Qt::NoFocus);
        auto* outline = new QFrame(button);
        outline->setObjectName(QStringLiteral("SHP3_%1").arg(i));
        // Form_Load stretches the outline over the whole button, so it has to let the mouse
        // through or the button would get no clicks.
        outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        ssrMenuTitle[size_t(i)] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { ssrMenuTitle_Click(i); });
    }

    for (int i = 0; i < kTiles; ++i) {
        auto* tile = new QPushButton(this);
        tile->setObjectName(QStringLiteral("sspMenu%1").arg(i));
        tile->setFocusPolicy(Qt::NoFocus);
        auto* outline = new QFrame(tile);
        outline->setObjectName(QStringLiteral("SHP2_%1").arg(i));
        outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        outline->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(200,200,200); }"));
        sspMenu[size_t(i)] = tile;
        connect(tile, &QPushButton::clicked, this, [this, i] { sspMenu_Click(i); });
    }

    // The place in this table is the button's index everywhere: in lookOf, buttonPrecondition,
    // CMD_Click and runButton. A new entry belongs at the end, and the loop below and the size of
    // CMD have to follow. The first three have no caption because they get arrow icons.
    const struct {
        const char* caption;
        QRect place;
    } buttons[] = {
        {"", {440, 8, 104, 44}},
        {"", {14, 500, 60, 44}},
        {"", {78, 500, 60, 44}},
        {"대 분 류\n등      록", {190, 500, 110, 44}},
        {"옵션메뉴", {304, 500, 110, 44}},
        {"순서변경", {418, 500, 126, 44}},
        {"등 록", {560, 594, 140, 52}},
        {"수 정", {710, 594, 140, 52}},
        {"삭 제", {860, 594, 155, 52}},
        // The two-line picture buttons are 32 pixels high, as the second line needs; the
        // one-line upload between them gives up the room.
        {"이 미 지\n불러오기", {925, 458, 90, 32}},
        {"서버로 업로드", {925, 492, 90, 28}},
        {"서버 이미지\n모두 불러오기", {925, 522, 90, 32}},
        {"이 미 지\n삭     제", {925, 556, 90, 32}},
        {"설 정", {444, 600, 100, 32}},
    };
    for (int i = 0; i < 14; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i].caption), this);
        button->setObjectName(QStringLiteral("CMD%1").arg(i));
        button->setGeometry(buttons[i].place);
        button->setFocusPolicy(Qt::NoFocus);
        installButtonMouse(button, i,
                           {[this](int n) { CMD_MouseDown(n); }, [this](int n) { CMD_MouseUp(n); },
                            // The second click of a double click is no second press.
                            [this](int n) { CMD_DblClick(n); }});
        CMD[size_t(i)] = button;
        SHP[size_t(i)] = new QFrame(button);
        SHP[size_t(i)]->setObjectName(QStringLiteral("SHP%1").arg(i));
        SHP[size_t(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(button, &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
    }
    CMD[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    CMD[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    CMD[2]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    auto* printerLabel = new QLabel(QStringLiteral("대분류 전체프린터"), this);
    printerLabel->setObjectName(QStringLiteral("lbl대분류프린터"));
    printerLabel->setGeometry(14, 600, 110, 32);
    for (int i = 0; i < 3; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("대분류프린터%1").arg(i));
        // setEditText works only on an editable combo, and showCategory uses it to show printer
        // names that may not be in the list.
        combo->setEditable(true);
        combo->setGeometry(126 + 106 * i, 603, 102, 26);
        대분류프린터[size_t(i)] = combo;
    }

    buildItemForm();
    connectItemForm();

    // The fetch of the service's pictures covers the picture buttons with its count and 중지.
    fr서버이미지 = new QFrame(this);
    fr서버이미지->setObjectName(QStringLiteral("fr서버이미지"));
    fr서버이미지->setGeometry(925, 458, 90, 130);
    fr서버이미지->setStyleSheet(QStringLiteral("QFrame#fr서버이미지 { background: white; border: 1px solid rgb(0,142,237); }"));
    auto* fetchTitle = new QLabel(QStringLiteral("서버 이미지\n불러오는 중"), fr서버이미지);
    fetchTitle->setObjectName(QStringLiteral("lbl서버이미지제목"));
    fetchTitle->setAlignment(Qt::AlignCenter);
    fetchTitle->setGeometry(2, 4, 86, 34);
    fetchTitle->setStyleSheet(QStringLiteral("color: rgb(0,142,237);"));
    lbl서버이미지 = new QLabel(fr서버이미지);
    lbl서버이미지->setObjectName(QStringLiteral("lbl서버이미지"));
    lbl서버이미지->setAlignment(Qt::AlignCenter);
    lbl서버이미지->setGeometry(2, 40, 86, 36);
    lbl서버이미지->setStyleSheet(QStringLiteral("color: black; font-size: 12pt; font-weight: bold;"));
    cmd서버이미지중지 = new QPushButton(QStringLiteral("중지"), fr서버이미지);
    cmd서버이미지중지->setObjectName(QStringLiteral("cmd서버이미지중지"));
    cmd서버이미지중지->setGeometry(6, 82, 78, 40);
    cmd서버이미지중지->setFocusPolicy(Qt::NoFocus);
    cmd서버이미지중지->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(255,74,74); border: none; "
                                                 "font-size: 11pt; font-weight: bold; }"));
    // The fetch ends at once; what it fetched stays and is said.
    connect(cmd서버이미지중지, &QPushButton::clicked, this, [this] { m_pictureFetch->cancel(); });
    // Made after the picture buttons, it is stacked above them and takes their clicks while it is
    // shown.
    fr서버이미지->hide();

    // The shared wait picture: the skin's picture plays while shown, at its own size.
    picWait = new WaitPicture(this, QSize(264, 94), QStringLiteral("잠시만 기다려 주세요..."));
    imgWait = picWait->imgWait();
    picShadow = new QLabel(this);
    picShadow->setObjectName(QStringLiteral("picShadow"));
}

void frm메뉴설정::Form_Load()
{
    // While this is set, clicks on categories and tiles are ignored. It is cleared after the catch
    // block, so a setup that failed halfway still leaves the page usable.
    로딩중 = true;
    MsgLog(QStringLiteral("  [frm메뉴설정→Form_Load] Enter"));
    try {
        // The page size is divided by the twips per pixel, and the cast drops any fraction: 15360
        // at 15 per pixel gives 1024.
        const int pageWidth = int(Env.PageWidth / Env.TwipsPerPixelX);
        const int pageHeight = int(Env.PageHeight / Env.TwipsPerPixelY);
        resize(pageWidth, pageHeight);
        // After the resize both differences are 0; they differ only if a size limit kept the page
        // from taking the size.
        move((pageWidth - width()) / 2, (pageHeight - height()) / 2);
        // ReadSkin sizes the shadow picture from the page, so it has to come after the resize.
        ReadSkin();
        picSave = QImage(400, 267, QImage::Format_RGB32);
        picSave.fill(Qt::white);

        // The lists are asked for at the first activation, once the page is in front with its
        // wait picture: a slow answer is then waited for on the page, not on the page before.
        배지설정->clear();
        배지설정->addItems({QStringLiteral("없음"), QStringLiteral("hit"), QStringLiteral("new"), QStringLiteral("여름메뉴"),
                         QStringLiteral("겨울메뉴"), QStringLiteral("세트메뉴"), QStringLiteral("엄지(추천)"),
                         QStringLiteral("1+1"), QStringLiteral("어린이메뉴"), QStringLiteral("맵기강도 1"),
                         QStringLiteral("맵기강도 2"), QStringLiteral("맵기강도 3"), QStringLiteral("맵기강도 4"),
                         QStringLiteral("맵기강도 5")});
        배지설정->setCurrentIndex(0);

        // The list starts with an empty entry so that no printer can be chosen, and unused places
        // in the settings are left out. The category combos and the item's combos share it.
        QStringList printers{QString()};
        for (const QString& name : Env.PrinterName) {
            if (!name.isEmpty())
                printers << name;
        }
        for (size_t i = 0; i < 3; ++i) {
            대분류프린터[i]->clear();
            대분류프린터[i]->addItems(printers);
            프린터[i]->clear();
            프린터[i]->addItems(printers);
        }
        for (size_t i = 0; i < 2; ++i) {
            ComboDisplayNo2(this, 매진시[i], 13);
            ComboDisplayNo2(this, 매진분[i], 13);
        }

        m_분류페이지 = 1;
        m_selected = {};
        sspMenuTitle->setText(QString());

        for (int i = 0; i < kCategoryButtons; ++i) {
            QPushButton* button = ssrMenuTitle[size_t(i)];
            button->setStyleSheet(panelStyle(Qt::black, kCategoryBack));
            // findChild returns a QFrame of any kind, and a QLabel is one too. It finds the
            // outline here because buildControls gave the button no other frame.
            button->findChild<QFrame*>()->setGeometry(0, 0, button->width(), button->height());
            FormRound(button, 12);
        }
        for (int i = 0; i < kTiles; ++i) {
            sspMenu[size_t(i)]->setText(QString());
            sspMenu[size_t(i)]->setStyleSheet(panelStyle(Qt::black, Qt::white));
        }
        MenuInit();
        ClearTEXT();

        // An empty form stands for a new item: it can be registered, but there is nothing stored
        // to change or delete.
        CMD[6]->setEnabled(true);
        CMD[7]->setEnabled(false);
        CMD[8]->setEnabled(false);
        for (int i = 0; i < int(CMD.size()); ++i) {
            setButtonLook(i, false);
            QPushButton* button = CMD[size_t(i)];
            const ButtonLook look = lookOf(i);
            SHP[size_t(i)]->setGeometry(0, 0, button->width(), button->height());
            // The outline goes grey with its button, which disables it too.
            SHP[size_t(i)]->setStyleSheet(QStringLiteral("QFrame { border: %1px solid %2; } QFrame:disabled { border-color: %3; }")
                                              .arg(look.outlineWidth)
                                              .arg(styleSheetRgb(look.outline), styleSheetRgb(kDisabledFill)));
            FormRound(button, 3);
        }

        // The filter goes onto the children present at this moment, so a field created later would
        // not move on with Enter.
        installEnterMovesToNextField(this);
        // Qt asks the filter installed last first, so eventFilter sees a key in the description
        // before the shared Enter filter does.
        메뉴설명->installEventFilter(this);
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Load"), 0, error);
    }
    로딩중 = false;
}

// Catches its own errors and reports them, so Form_Load goes on with the lists and buttons even
// when the skin could not be read.
bool frm메뉴설정::ReadSkin()
{
    try {
        picWait->readSkin();
        picShadow->setGeometry(0, 0, width(), height());
        picShadow->hide();
        // Without a main window, or when it has no such picture, the title button simply stays
        // without an icon.
        if (MainWindowState* main = MainWindowState::current()) {
            const QPixmap picture = main->imgBtn3(6);
            if (!picture.isNull())
                sspMenuTitle->setIcon(QIcon(picture));
        }

        SPR->setMaxRows(0);
        SPR->setMaxCols(1);
        const GridColumn columns[] = {{"번호", 35}, {"옵션메뉴", 328, 3}};
        setUpColumns(*SPR, columns);
        SPR->setRowHeight(GridAll, 20);
        스프레드_색상초기화7(*SPR);
        ownerDrawnHeaderRow(*SPR);
        return true;
    } catch (const std::exception& error) {
        // The first two characters of the report are cut off and "E)" is put in their place.
        gCfg.ReportError(QStringLiteral("E)") + errorReport(kModule, QStringLiteral("ReadSkin"), 0, 0,
                                                          QString::fromLocal8Bit(error.what()))
                                                  .mid(2),
                         3, 2);
        return false;
    }
}

void frm메뉴설정::fillCategoryCombo()
{
    // Read before clear(), which would lose it. If the remembered name is no longer in the list,
    // the first category is chosen.
    const QString remembered = 대분류->currentText();
    대분류->clear();
    if (m_session.대분류목록.isEmpty())
        return;
    int chosen = 0;
    for (int i = 0; i < int(m_session.대분류목록.size()); ++i) {
        대분류->addItem(m_session.대분류목록[i].name);
        if (m_session.대분류목록[i].name == remembered)
            chosen = i;  // the last row of that name
    }
    대분류->setCurrentIndex(chosen);
    ComboDisplayNo2(this, 대분류, 20);
}

// Runs on every show and not only the first, so Form_Activate has to tell the two apart.
void frm메뉴설정::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frm메뉴설정::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, QStringLiteral("frm메뉴설정"))) {
        // Without a category list no item can be saved, and an empty one may have been filled
        // since (by this counter's editor or another): it is asked for again at each activation
        // after the first. The form keeps what was typed into it.
        if (m_firstLoadAsked && categoriesMissing() && !로딩중 && isVisible()) {
            // showCategory reads m_categoryButtons, so ShowMenuTitle must fill them from the new
            // list first. If the fetch fails, the page stays as it is.
            if (fetchCategories()) {
                ShowMenuTitle(0);
                fillCategoryCombo();
                // The first category is chosen as at the first activation, the form left as typed.
                showCategory(0);
            }
        }
        return;
    }
    try {
        // Set before the loads, so that later activations may ask for the categories again even if
        // this one ends in an exception.
        m_firstLoadAsked = true;
        m_loadFailuresSaid.clear();
        if (categoriesMissing())
            fetchCategories();
        fillCategoryCombo();
        // The menu has to be there before the click below, which fills the tiles and the
        // category's printers from it, and the buttons before the click that reads its category
        // from them.
        fetchMenu();
        ShowMenuTitle(0);
        ssrMenuTitle_Click(0);
        focusTitle();
    } catch (const std::exception& error) {
        logException(kModule, QStringLiteral("Form_Activate"), 0, error);
    }
}

// The callers here go on whatever this returns and redraw from what the session then holds. The
// result is also kept in m_menuLoaded, which lets CMD_Click tell a failed load from an empty
// category.
bool frm메뉴설정::fetchMenu()
{
    showWaitPicture(picWait, true);
    m_menuLoaded = Read_메뉴(m_session, QStringLiteral("전체")).has_value();
    showWaitPicture(picWait, false);
    if (!m_menuLoaded)
        sayLoadFailure(kMenuNotLoaded);
    return m_menuLoaded;
}

// A fetch that succeeded but brought no categories counts as missing too, so Form_Activate asks
// again.
bool frm메뉴설정::categoriesMissing() const
{
    return !m_categoriesLoaded || m_session.대분류목록.isEmpty();
}

bool frm메뉴설정::fetchCategories()
{
    showWaitPicture(picWait, true);
    m_categoriesLoaded = Read_대분류_전체(m_session).has_value();
    showWaitPicture(picWait, false);
    if (!m_categoriesLoaded)
        sayLoadFailure(kCategoriesNotLoaded);
    return m_categoriesLoaded;
}

// Says each text once until m_loadFailuresSaid is cleared, which happens at the first activation,
// at a command press and after the category editor. A service that stays unreachable therefore
// does not bring up the same box at every activation.
void frm메뉴설정::sayLoadFailure(const QString& text)
{
    if (m_loadFailuresSaid.contains(text))
        return;
    // Noted before the box opens, so that the same failure arriving while it is up opens no second
    // one.
    m_loadFailuresSaid.append(text);
    MsgBox::show(text);
}

void frm메뉴설정::focusTitle()
{
    상품명->setFocus();
}

// Moves the category page by step; 0 redraws the current page from the session. The corrected page
// number is stored, so a step past the last page leaves 1 here.
bool frm메뉴설정::ShowMenuTitle(int step)
{
    const CategoryPage page = categoryPage(m_session.대분류목록, m_분류페이지, step);
    m_분류페이지 = page.page;
    for (int i = 0; i < kCategoryButtons; ++i) {
        // m_categoryButtons records what the buttons show, and equal entries are skipped. A
        // caption set on a button without updating this record would therefore stay until its
        // category changes.
        if (m_categoryButtons[size_t(i)] == page.buttons[size_t(i)])
            continue;
        m_categoryButtons[size_t(i)] = page.buttons[size_t(i)];
        setFittedName(ssrMenuTitle[size_t(i)], page.buttons[size_t(i)].caption);
    }
    return true;
}

// Chooses a category and starts a new item in the form. Where typed text must survive,
// showCategory is called alone.
void frm메뉴설정::ssrMenuTitle_Click(int index)
{
    if (로딩중 || index < 0 || index >= kCategoryButtons)
        return;
    showCategory(index);
    ClearTEXT();
    CMD[6]->setEnabled(true);
    CMD[7]->setEnabled(false);
    CMD[8]->setEnabled(false);
}

// The index must be within the category buttons, as it is not checked here. The form and the
// command buttons are left alone.
void frm메뉴설정::showCategory(int index)
{
    // A tab without a category (an empty shop) is never lit: no tab shows as chosen.
    const bool named = !m_categoryButtons[size_t(index)].caption.isEmpty();
    for (int i = 0; i < kCategoryButtons; ++i) {
        ssrMenuTitle[size_t(i)]->setStyleSheet(i == index && named ? panelStyle(Qt::white, kSelectedBack)
                                                                    : panelStyle(Qt::black, kCategoryBack));
    }
    m_selected = m_categoryButtons[size_t(index)];
    sspMenuTitle->setText(buttonText(m_selected.caption));
    // A new category starts at its first page; otherwise the page number of the category before
    // would carry over.
    m_메뉴페이지 = 1;
    // Items are matched by the category's name, not by its number, so the name on the button must
    // equal the one in the menu table.
    MenuDISP(m_selected.caption, 0);
    // "설 정" sends what these show, so they show what the category's items have now.
    const std::array<QString, 3> printers = categoryPrinters(m_session.메뉴목록, m_selected.caption);
    // Only the text is set, not the chosen entry. setCategoryPrinters reads the text back, so a
    // name that is not in the list is sent unchanged.
    for (size_t i = 0; i < 3; ++i)
        대분류프린터[i]->setEditText(printers[i]);
}

// Lays the tiles out in 6 rows of 5, which must not exceed kTiles. Row 2, column 3 is tile 7, at x
// 2 * 106 + 14 = 226 and y 62 + 119 = 181.
void frm메뉴설정::MenuInit()
{
    for (QPushButton* tile : sspMenu)
        tile->hide();
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 5; ++col) {
            QPushButton* tile = sspMenu[size_t((row - 1) * 5 + col - 1)];
            tile->setGeometry((col - 1) * 106 + 14, (row - 1) * 62 + 119, 105, 61);
            FormRound(tile, 3);
            auto* outline = tile->findChild<QFrame*>();
            outline->setGeometry(0, 0, 104, 60);
            outline->show();
            tile->show();
        }
    }
}

bool frm메뉴설정::MenuDISP(const QString& category, int step)
{
    // The page number comes back corrected: a step back from page 1 stays on 1, and a step past
    // the last page gives 1.
    const TilePage page = tilePage(m_session.메뉴목록, category, m_메뉴페이지, step);
    m_메뉴페이지 = page.page;
    for (int i = 0; i < kTiles; ++i) {
        // Number and caption are both compared, and the caption holds the price, so an item whose
        // price changed is drawn again.
        if (m_tiles[size_t(i)] == page.tiles[size_t(i)])
            continue;
        m_tiles[size_t(i)] = page.tiles[size_t(i)];
        setFittedName(sspMenu[size_t(i)], page.tiles[size_t(i)].caption);
    }
    return true;
}

// Loads the item of a tile into the form, or leaves the form empty for a new item when the tile
// holds none. The buttons follow: register for a new item, change and delete for a stored one.
void frm메뉴설정::sspMenu_Click(int index)
{
    if (로딩중 || index < 0 || index >= kTiles)
        return;
    // Cleared in both cases, so nothing of the item shown before remains.
    ClearTEXT();
    const QString& number = m_tiles[size_t(index)].tag;
    const bool newItem = number.isEmpty();
    if (!newItem)
        LoadTEXT(number);
    CMD[6]->setEnabled(newItem);
    CMD[7]->setEnabled(!newItem);
    CMD[8]->setEnabled(!newItem);
}

ButtonContext frm메뉴설정::buttonContext() const
{
    // The order has to match the fields of ButtonContext: all four are strings, so a swap would
    // still compile.
    return {AN->text(), 상품명->text(), m_selected.caption, m_tiles[0].caption};
}

// Takes every press of a command button, and also the save that openOptionEditor starts. The
// checks come first and show a message instead of acting, so runButton and the actions behind it
// can rely on them.
void frm메뉴설정::CMD_Click(int index)
{
    runButtonPress(CMD, index, [this, index] {
        // A load this press makes is said again, whatever earlier loads said.
        m_loadFailuresSaid.clear();
        // An empty page after a load that did not come back is no "메뉴가 없습니다!".
        if (index == 5 && !m_menuLoaded)
            MsgBox::show(kMenuNotLoaded);
        else if (const std::optional<QString> message = buttonPrecondition(index, buttonContext()))
            MsgBox::show(*message);
        else
            runButton(index);
    }, {.module = kModule,
        .after = [this] {
            // Brings the page back to normal after the press: the shadow goes, and the grid draws
            // again after openOptionEditor switched that off.
            picShadow->hide();
            SPR->setRedraw(true);
        },
        // 수 정 and 삭 제 open again only on a stored item: a save that emptied the form leaves
        // nothing for them to send.
        .enabledAfter = [this, index] { return (index != 7 && index != 8) || !AN->text().isEmpty(); },
        // The picture buttons take the state the item form and the picture actions gave them.
        .keepsState = index == 9 || index == 10 || index == 12});
}

void frm메뉴설정::runButton(int index)
{
    switch (index) {
    case 0:
        // Moves to the next page of categories, from the last one back to the first, and then
        // chooses its first category so that the tiles match the buttons.
        ShowMenuTitle(1);
        ssrMenuTitle_Click(0);
        break;
    case 1: MenuDISP(m_selected.caption, -1); break;
    case 2: MenuDISP(m_selected.caption, 1); break;
    case 3: openCategoryEditor(); break;
    case 4: openOptionEditor(); break;
    case 5: openItemOrder(); break;
    case 6: Save_메뉴등록(); break;
    case 7: Save_메뉴수정(); break;
    case 8: Save_메뉴삭제(); break;
    case 9: Select_메뉴이미지(); break;
    case 10: uploadAgain(); break;
    case 11: Load_서버이미지(); break;
    case 12: 이미지_삭제(); break;
    case 13: setCategoryPrinters(); break;
    default: break;
    }
}

void frm메뉴설정::showShadow()
{
    // Called before the dialog is created, so the snapshot shows the page alone. runOverShadow has
    // to follow, as it hides the picture again.
    picShadow->show();
    picShadow->raise();
    // The snapshot is taken of this page itself, so it needs no offset to line up.
    CopyForegroundWindow(picShadow, QColor(100, 100, 100), 0, 0);
}

// Takes ownership of the dialog, so the dialog must not delete itself on closing. Null means that
// no creator was set: nothing is shown and only the shadow is removed.
void frm메뉴설정::runOverShadow(QDialog* dialog)
{
    std::unique_ptr<QDialog> owned(dialog);
    if (owned)
        runWorkingWindow(*owned);
    // The dialog is destroyed before the shadow goes and before the caller continues, so results
    // it writes on destruction are already in place.
    owned.reset();
    picShadow->hide();
}

void frm메뉴설정::openCategoryEditor()
{
    showShadow();
    runOverShadow(m_dialogs.createCategoryEditor ? m_dialogs.createCategoryEditor(this, m_session) : nullptr);
    // A failure said earlier in this press is forgotten, so a failed fetch after the editor is
    // reported again.
    m_loadFailuresSaid.clear();
    // Both tables are fetched however the editor was closed. Names and order may have changed, so
    // the first category is chosen and not the earlier one.
    fetchCategories();
    fetchMenu();
    ShowMenuTitle(0);
    ssrMenuTitle_Click(0);
    fillCategoryCombo();
    focusTitle();
}

void frm메뉴설정::openOptionEditor()
{
    showShadow();
    // The editor works on this local through a reference. runOverShadow destroys the dialog before
    // it returns, so the reference does not outlive the values.
    OptionEditorValues values;
    values.옵션그룹 = 옵션그룹;
    QDialog* dialog = nullptr;
    if (m_dialogs.createOptionEditor)
        dialog = m_dialogs.createOptionEditor(this, values);
    runOverShadow(dialog);
    // Taken over even when the editor was closed without applying; 옵션결과 decides only whether the
    // item is saved.
    옵션그룹 = values.옵션그룹;
    // Drawing stays off while the rows are replaced and is switched on again by the closing step
    // in CMD_Click.
    SPR->setRedraw(false);
    fillOptionGrid();
    // Register is open for a new item and closed for a loaded one, as sspMenu_Click sets it, so
    // its state tells which of the two saves fits the form.
    if (values.옵션결과 == 1)
        CMD_Click(CMD[6]->isEnabled() ? 6 : 7);
}

void frm메뉴설정::fillOptionGrid()
{
    const QStringList rows = optionGridRows(옵션그룹);
    SPR->setMaxRows(int(rows.size()));
    // Grid rows count from 1 and the list from 0, so rows[0] goes into grid row 1.
    for (int i = 0; i < int(rows.size()); ++i)
        SPR->setText(1, i + 1, rows[i]);
}

// Looks for the chosen category by name among the buttons of the current page only. Returns the
// first match, or -1 when the category is not on this page.
int frm메뉴설정::selectedCategoryButton() const
{
    for (int i = 0; i < kCategoryButtons; ++i) {
        if (m_categoryButtons[size_t(i)].caption == m_selected.caption)
            return i;
    }
    return -1;
}

void frm메뉴설정::reselectCategory()
{
    const int index = selectedCategoryButton();
    // When the category is no longer on the page, the first button is chosen.
    ssrMenuTitle_Click(index < 0 ? 0 : index);
    focusTitle();
}

void frm메뉴설정::openItemOrder()
{
    // Taken before the dialog opens. Only the menu is fetched afterwards and the category buttons
    // are not refilled, so the index still points to the same category.
    const int index = selectedCategoryButton();
    showShadow();
    QDialog* dialog = nullptr;
    if (m_dialogs.createItemOrder)
        dialog = m_dialogs.createItemOrder(this, m_session, m_selected.caption);
    runOverShadow(dialog);
    fetchMenu();
    ssrMenuTitle_Click(index < 0 ? 0 : index);
    focusTitle();
}

void frm메뉴설정::setCategoryPrinters()
{
    if (!m_dialogs.setCategoryPrinters) {
        MsgLog(QStringLiteral("대분류프린터_설정: the category printers are not available"));
        return;
    }
    // The texts are sent and not the chosen entries, so a typed name counts as well.
    const std::array<QString, 3> printers{대분류프린터[0]->currentText(), 대분류프린터[1]->currentText(),
                                          대분류프린터[2]->currentText()};
    // False means that nothing was changed, so the page and the form stay as they are. Otherwise
    // the menu is read again, because categoryPrinters takes the names from its rows.
    if (!m_dialogs.setCategoryPrinters(this, m_session, m_selected.tag, m_selected.caption, printers))
        return;
    fetchMenu();
    reselectCategory();
}

// Changes only the button's own colours; the outline is a separate frame that Form_Load styled.
void frm메뉴설정::setButtonLook(int index, bool pressed)
{
    const ButtonLook look = lookOf(index);
    CMD[size_t(index)]->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; font-weight: bold; }")
            .arg(styleSheetRgb(pressed ? look.pressedFore : look.fore), styleSheetRgb(pressed ? look.pressedBack : look.back))
        + disabledButtonRule());
}

void frm메뉴설정::CMD_MouseDown(int index)
{
    if (CMD[size_t(index)]->isEnabled()) {
        setButtonLook(index, true);
        // repaint() draws at once, where update() would wait for the event loop, so the pressed
        // look appears even if the press leads to long work.
        CMD[size_t(index)]->repaint();
    }
}

void frm메뉴설정::CMD_MouseUp(int index)
{
    if (CMD[size_t(index)]->isEnabled()) {
        setButtonLook(index, false);
        CMD[size_t(index)]->repaint();
    }
}

void frm메뉴설정::CMD_DblClick(int)
{
}

bool frm메뉴설정::enterInDescription()
{
    // Enter in the description adds a line break; a third one in a row leaves the box.
    const QString text = 메뉴설명->toPlainText();
    // The test looks at the end of the whole text and not at the cursor. For "abc" followed by two
    // breaks, Enter removes both and moves on; after one break it returns false and the box adds
    // the second.
    if (!text.endsWith(QLatin1String("\n\n")))
        return false;
    메뉴설명->setPlainText(text.chopped(2));
    // setPlainText puts the cursor at the start, so it is moved back to the end for whoever
    // returns to the box.
    메뉴설명->moveCursor(QTextCursor::End);
    // The Tab goes through eventFilter again, which lets it pass because it is not Enter.
    SendKeysW10(QStringLiteral("{TAB}"), false);
    return true;
}

bool frm메뉴설정::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == 메뉴설명 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // True from enterInDescription swallows the Enter. Other keys get false and reach the box
        // as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return enterInDescription();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tn::catalogue
