// The item form of frm메뉴설정: its controls, the reset to a new item and the load of one row
// of 메뉴목록.
#include "menu_catalogue/catalogue_window.h"

#include "foundation/app_state.h"
#include "foundation/clock.h"
#include "foundation/grid_widget.h"
#include "foundation/pictures_gui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tn::catalogue {

namespace {

QLabel* formLabel(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return label;
}

template <typename W>
W* named(W* widget, const QString& name, const QRect& place)
{
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    return named(new QCheckBox(caption, parent), name, place);
}

} // namespace

void frm메뉴설정::buildItemForm()
{
    constexpr int left = 560;
    formLabel(this, QStringLiteral("번    호"), {left, 8, 60, 24});
    AN = named(new QLabel(this), QStringLiteral("AN"), {left + 62, 8, 80, 24});
    AN->setTextFormat(Qt::PlainText);
    AN->setFrameShape(QFrame::StyledPanel);

    formLabel(this, QStringLiteral("상 품 명"), {left, 36, 60, 26});
    상품명 = named(new QLineEdit(this), QStringLiteral("상품명"), {left + 62, 36, 210, 26});
    formLabel(this, QStringLiteral("가    격"), {left + 282, 36, 50, 26});
    가격 = named(new QLineEdit(this), QStringLiteral("가격"), {left + 334, 36, 120, 26});

    formLabel(this, QStringLiteral("대 분 류"), {left, 66, 60, 26});
    대분류 = named(new QComboBox(this), QStringLiteral("대분류"), {left + 62, 66, 150, 26});
    const QString portions[] = {QStringLiteral("인 분"), QStringLiteral("단 품")};
    for (int i = 0; i < 2; ++i) {
        fr인분단품[size_t(i)] = named(new QFrame(this), QStringLiteral("fr인분단품%1").arg(i), {left + 218 + 62 * i, 66, 60, 26});
        fr인분단품[size_t(i)]->setAutoFillBackground(true);
        인분단품[size_t(i)] = checkBox(fr인분단품[size_t(i)], QStringLiteral("인분단품%1").arg(i), portions[i], {4, 2, 54, 22});
        인분단품[size_t(i)]->setAutoFillBackground(true);
    }
    frLabel4 = named(new QFrame(this), QStringLiteral("frLabel4"), {left + 344, 66, 56, 26});
    frLabel4->setAutoFillBackground(true);
    formLabel(frLabel4, QStringLiteral("최소갯수"), {2, 0, 54, 26});
    최소갯수 = named(new QLineEdit(this), QStringLiteral("최소갯수"), {left + 402, 66, 52, 26});

    formLabel(this, QStringLiteral("배지설정"), {left, 96, 60, 26});
    배지설정 = named(new QComboBox(this), QStringLiteral("배지설정"), {left + 62, 96, 120, 26});
    할인적용 = checkBox(this, QStringLiteral("할인적용"), QStringLiteral("할인적용"), {left + 190, 96, 66, 26});
    적립적용 = checkBox(this, QStringLiteral("적립적용"), QStringLiteral("적립적용"), {left + 256, 96, 66, 26});
    고객요청 = checkBox(this, QStringLiteral("고객요청"), QStringLiteral("고객요청"), {left + 322, 96, 66, 26});
    면세 = checkBox(this, QStringLiteral("면세"), QStringLiteral("면세"), {left + 390, 96, 60, 26});

    formLabel(this, QStringLiteral("주문가능 화면"), {left, 126, 80, 26});
    포장주문 = checkBox(this, QStringLiteral("포장주문"), QStringLiteral("포장"), {left + 84, 126, 60, 26});
    예약주문 = checkBox(this, QStringLiteral("예약주문"), QStringLiteral("예약"), {left + 144, 126, 60, 26});
    웨이팅주문 = checkBox(this, QStringLiteral("웨이팅주문"), QStringLiteral("웨이팅"), {left + 204, 126, 70, 26});
    배달주문 = checkBox(this, QStringLiteral("배달주문"), QStringLiteral("배달"), {left + 274, 126, 60, 26});
    QR주문 = checkBox(this, QStringLiteral("QR주문"), QStringLiteral("QR주문"), {left + 334, 126, 70, 26});

    최대수량사용 = checkBox(this, QStringLiteral("최대수량사용"), QStringLiteral("최대수량사용"), {left, 156, 100, 26});
    formLabel(this, QStringLiteral("최대수량"), {left + 110, 156, 56, 26});
    최대수량 = named(new QLineEdit(this), QStringLiteral("최대수량"), {left + 168, 156, 80, 26});

    매진사용 = checkBox(this, QStringLiteral("매진사용"), QStringLiteral("매진사용"), {left, 186, 80, 26});
    포장매진 = checkBox(this, QStringLiteral("포장매진"), QStringLiteral("포장"), {left + 84, 186, 60, 26});
    예약매진 = checkBox(this, QStringLiteral("예약매진"), QStringLiteral("예약"), {left + 144, 186, 60, 26});
    웨이팅매진 = checkBox(this, QStringLiteral("웨이팅매진"), QStringLiteral("웨이팅"), {left + 204, 186, 70, 26});
    배달매진 = checkBox(this, QStringLiteral("배달매진"), QStringLiteral("배달"), {left + 274, 186, 60, 26});
    QR매진 = checkBox(this, QStringLiteral("QR매진"), QStringLiteral("QR"), {left + 334, 186, 60, 26});

    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << (h < 12 ? QStringLiteral("오전 %1시").arg(h) : QStringLiteral("오후 %1시").arg(h - 12));
    const QStringList minutes{QStringLiteral("00분"), QStringLiteral("10분"), QStringLiteral("20분"),
                              QStringLiteral("30분"), QStringLiteral("40분"), QStringLiteral("50분")};
    for (int i = 0; i < 2; ++i) {
        const int x = left + 230 * i;
        매진일[size_t(i)] = named(new QDateEdit(this), QStringLiteral("매진일%1").arg(i), {x, 216, 100, 26});
        매진일[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        매진일[size_t(i)]->setCalendarPopup(true);
        매진시[size_t(i)] = named(new QComboBox(this), QStringLiteral("매진시%1").arg(i), {x + 102, 216, 70, 26});
        매진시[size_t(i)]->addItems(hours);
        매진분[size_t(i)] = named(new QComboBox(this), QStringLiteral("매진분%1").arg(i), {x + 174, 216, 52, 26});
        매진분[size_t(i)]->addItems(minutes);
    }

    formLabel(this, QStringLiteral("메뉴구성"), {left, 246, 60, 26});
    메뉴구성 = named(new QLineEdit(this), QStringLiteral("메뉴구성"), {left + 62, 246, 392, 26});
    formLabel(this, QStringLiteral("메뉴설명"), {left, 276, 60, 26});
    메뉴설명 = named(new QPlainTextEdit(this), QStringLiteral("메뉴설명"), {left + 62, 276, 392, 60});

    formLabel(this, QStringLiteral("프린터"), {left, 340, 60, 26});
    for (int i = 0; i < 3; ++i) {
        프린터[size_t(i)] = named(new QComboBox(this), QStringLiteral("프린터%1").arg(i), {left + 62 + 132 * i, 340, 128, 26});
        프린터[size_t(i)]->setEditable(true);
    }

    SPR = new Grid(this);
    SPR->setObjectName(QStringLiteral("SPR"));
    SPR->setGeometry(left, 372, 360, 212);

    img이미지 = named(new QLabel(this), QStringLiteral("img이미지"), {925, 372, 90, 60});
    img이미지->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid rgb(200,200,200); }"));
    txt이미지 = named(new QLineEdit(this), QStringLiteral("txt이미지"), {925, 434, 90, 20});
    txt이미지->setReadOnly(true);
}

bool frm메뉴설정::ClearTEXT()
{
    AN->setText(QString());
    return true;
}

bool frm메뉴설정::LoadTEXT(const QString& num)
{
    AN->setText(num);
    return true;
}

// The item requests and the picture actions come with the item form's requests and the
// picture transport.
void frm메뉴설정::Save_메뉴등록() {}
void frm메뉴설정::Save_메뉴수정() {}
void frm메뉴설정::Save_메뉴삭제() {}
void frm메뉴설정::Select_메뉴이미지() {}
void frm메뉴설정::UploadImage(const QString&, const QString&) {}
void frm메뉴설정::Load_서버이미지() {}
void frm메뉴설정::이미지_삭제() {}

} // namespace tn::catalogue
