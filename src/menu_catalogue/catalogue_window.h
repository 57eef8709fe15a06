#pragma once

// frm메뉴설정: the menu catalogue page of the main window. The shop's categories stand as a
// bar of ten buttons, the items of the chosen category as thirty tiles, the chosen item in the
// item form beside them with its option groups in a grid, and fourteen command buttons below
// register, modify and delete the item, handle its picture, set a category's printers and open
// the dialogs of catalogue_dialogs.h. The page keeps no menu of its own: it shows its session's
// 대분류목록 and 메뉴목록 and fetches them again after whatever may have changed them.

#include "foundation/service/form_body.h"
#include "menu_catalogue/catalogue_dialogs.h"
#include "menu_catalogue/catalogue_pages.h"
#include "menu_catalogue/item_requests.h"
#include "menu_catalogue/menu_pictures.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tn {
class Grid;
class ServiceWorker;
class ShopSession;
class WaitPicture;
}

namespace tn::catalogue {

class frm메뉴설정 : public QWidget
{
public:
    explicit frm메뉴설정(ShopSession& session, QWidget* parent = nullptr);
    ~frm메뉴설정() override;

    // Set by the opener before it activates the page: the next activation is the first and
    // fetches the lists.
    void armFirstActivation() { 첫활성화 = true; }

    // The dialogs of other folders that the buttons 3, 4, 5 and 13 open; whoever creates the
    // page hands them over before it is shown.
    void setDialogs(const CatalogueDialogs& dialogs);

    // --- procedures of the page -------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    bool ReadSkin();
    bool ShowMenuTitle(int step);
    void ssrMenuTitle_Click(int index);
    void MenuInit();
    bool MenuDISP(const QString& category, int step);
    void sspMenu_Click(int index);
    void CMD_Click(int index);
    void CMD_MouseDown(int index);
    void CMD_MouseUp(int index);
    void CMD_DblClick(int index);

    // --- the item form ------------------------------------------------------------------------
    bool ClearTEXT();
    bool LoadTEXT(const QString& num);
    bool Toggle인분단품(int index);
    void 인분단품_Click(int index);
    void 최대수량사용_Click();
    void 매진사용_Click();
    // What the form holds, as the item requests send it.
    ItemFormValues formValues() const;
    // LoadTEXT could not show every stored value of the item.
    bool partlyLoaded() const { return m_partlyLoaded; }

    // The fetch of the service's pictures (button 11) runs on the page's worker: whether it is on
    // its way, and its stop at a logout or the end (its transfer cancelled at once, nothing more
    // said). 중지 stops it too, and says what was fetched.
    bool isFetchingPictures() const;
    void stopFetching();

    // --- what the buttons show ------------------------------------------------------------------
    const PanelText& categoryButton(int index) const { return m_categoryButtons[size_t(index)]; }
    const PanelText& tile(int index) const { return m_tiles[size_t(index)]; }
    const PanelText& selectedCategory() const { return m_selected; }
    int 분류페이지() const { return m_분류페이지; }
    int 메뉴페이지() const { return m_메뉴페이지; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildItemForm();
    void connectItemForm();
    void reportFormError(const QString& procedure, int step, const QString& description);
    void enableSoldOutControls();
    void selectCategoryItem(const QString& name);
    void showNoImage();
    bool nameGiven();
    std::optional<FormBody> prepareItemBody(const QString& procedure, bool withNumber);
    bool sendItemRequest(ItemRequest request, const FormBody& body, const QString& failure);
    void setButtonLook(int index, bool pressed);
    void runButton(int index);
    ButtonContext buttonContext() const;
    void showShadow();
    void showWait();
    void setPictureButtons(bool hasPicture);
    void runOverShadow(QDialog* dialog);
    // Reload the menu table and the category table behind the wait picture; false when the load
    // did not come back (the table keeps what it held, and the failure is said once an opening).
    bool fetchMenu();
    bool fetchCategories();
    // No category list came back, or the one that came was empty: it is asked for again.
    bool categoriesMissing() const;
    // Says text once per activation or button press.
    void sayLoadFailure(const QString& text);
    // Shows the category of button index as chosen, with its tiles and printers; the item form
    // is left as it is.
    void showCategory(int index);
    void fillCategoryCombo();
    void fillOptionGrid();
    // The first category button showing the selected category, or -1.
    int selectedCategoryButton() const;
    void reselectCategory();
    void focusTitle();
    bool enterInDescription();

    void openCategoryEditor();
    void openOptionEditor();
    void openItemOrder();
    void setCategoryPrinters();

    // The item requests and picture actions of the buttons 6 to 12.
    void Save_메뉴등록();
    void Save_메뉴수정();
    void Save_메뉴삭제();
    void Select_메뉴이미지();
    UploadOutcome UploadImage(const QString& path, const QString& name);
    // Tells the owner how an upload came out, unless it failed, which UploadImage has said.
    void sayUploaded(UploadOutcome outcome);
    // Button 10: the stored picture sent again, and how many went said.
    void uploadAgain();
    void Load_서버이미지();
    void showPictureCount(int looked, int total);
    void pictureFetchEnded(const PictureCounts& counts);
    void 이미지_삭제();

    ShopSession& m_session;
    bool 첫활성화 = false;
    std::array<QString, 5> 옵션그룹;  // 옵션그룹1 .. 옵션그룹5 of the item in the form

    // --- controls -------------------------------------------------------------------------------
    std::array<QPushButton*, kCategoryButtons> ssrMenuTitle{};
    QPushButton* sspMenuTitle = nullptr;
    std::array<QPushButton*, kTiles> sspMenu{};
    std::array<QPushButton*, 14> CMD{};
    std::array<QFrame*, 14> SHP{};
    Grid* SPR = nullptr;
    WaitPicture* picWait = nullptr;
    QLabel* imgWait = nullptr;
    QLabel* picShadow = nullptr;
    QImage picSave;
    // Over the picture buttons while the service's pictures are fetched: the count and 중지.
    QFrame* fr서버이미지 = nullptr;
    QLabel* lbl서버이미지 = nullptr;
    QPushButton* cmd서버이미지중지 = nullptr;
    ServiceWorker* m_pictureFetch = nullptr;

    QLabel* AN = nullptr;
    QLineEdit* 상품명 = nullptr;
    QLineEdit* 가격 = nullptr;
    QComboBox* 대분류 = nullptr;
    std::array<QCheckBox*, 2> 인분단품{};
    std::array<QFrame*, 2> fr인분단품{};
    QFrame* frLabel4 = nullptr;
    QLineEdit* 최소갯수 = nullptr;
    QCheckBox* 할인적용 = nullptr;
    QCheckBox* 적립적용 = nullptr;
    QCheckBox* 고객요청 = nullptr;
    QCheckBox* 면세 = nullptr;
    QComboBox* 배지설정 = nullptr;
    QCheckBox* 최대수량사용 = nullptr;
    QLineEdit* 최대수량 = nullptr;
    QLineEdit* 메뉴구성 = nullptr;
    QPlainTextEdit* 메뉴설명 = nullptr;
    QCheckBox* 포장주문 = nullptr;
    QCheckBox* 예약주문 = nullptr;
    QCheckBox* 웨이팅주문 = nullptr;
    QCheckBox* 배달주문 = nullptr;
    QCheckBox* QR주문 = nullptr;
    QCheckBox* 매진사용 = nullptr;
    QCheckBox* 포장매진 = nullptr;
    QCheckBox* 예약매진 = nullptr;
    QCheckBox* 웨이팅매진 = nullptr;
    QCheckBox* 배달매진 = nullptr;
    QCheckBox* QR매진 = nullptr;
    std::array<QDateEdit*, 2> 매진일{};
    std::array<QComboBox*, 2> 매진시{};
    std::array<QComboBox*, 2> 매진분{};
    std::array<QComboBox*, 3> 프린터{};
    std::array<QComboBox*, 3> 대분류프린터{};
    QLineEdit* txt이미지 = nullptr;
    QString txt이미지Tag;  // the path of the picture file last chosen
    QLabel* img이미지 = nullptr;

    bool 로딩중 = false;
    bool m_partlyLoaded = false;
    // Whether the last load of each table came back; nothing is saved from one that did not.
    bool m_menuLoaded = false;
    bool m_categoriesLoaded = false;
    // The first activation has asked for the lists: the later ones may ask again.
    bool m_firstLoadAsked = false;
    // The failure of a load was said in this opening or press: the category list asked for
    // again at each activation does not say it again while it keeps failing.
    QStringList m_loadFailuresSaid;
    int m_분류페이지 = 1;
    int m_메뉴페이지 = 1;
    std::array<PanelText, kCategoryButtons> m_categoryButtons;
    std::array<PanelText, kTiles> m_tiles;
    PanelText m_selected;
    CatalogueDialogs m_dialogs;
};

} // namespace tn::catalogue
