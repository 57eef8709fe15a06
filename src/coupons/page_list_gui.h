#pragma once

#include "coupons/page_base_gui.h"
#include "foundation/grid/grid_presets_gui.h"
#include "foundation/service/loaded.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QFrame;

namespace tn {
class Grid;
}

namespace tn::coupons {

// A page with a list of records: SPR(list) over its frame BD(list) one pixel around it, the header
// row and the row numbers painted in the page blue, rows of 40 pixels, column 1 (the record's
// number) hidden. A press on a row selects it; a press on its "→" (the last column) opens the
// record, whose number is then 선택번호.
class ListPage : public PointsCouponsPage
{
    Q_OBJECT

public:
    ~ListPage() override;

    void layOutList() override;

protected:
    // The page's list SPR(list).
    Grid& recordList() const { return *SPR; }

    // A page's list: its number and place, its columns, the column whose text shows whole (0 for
    // none) and whether it takes the coupon list's colours or those of the other lists.
    struct ListLook
    {
        int list = 0;
        QRect place {};
        std::span<const GridColumn> columns {};
        int fitCol = 0;
        bool couponColours = false;
    };

    ListPage(int index, const ListLook& look, ShopSession& session, QWidget* parent);
    virtual void openRecord(const QString& number) = 0;

private:
    Grid* SPR = nullptr;
    QFrame* BD = nullptr;
    ListLook m_look;
    QString 선택번호;
};

// A list fill: drawing off, then a row for each row load() gives in its order, drawing on again
// however it ends. A list that did not come back is emptied and the page says so.
bool fillList(Grid& grid, const QString& procedure, const std::function<Loaded<QList<QStringList>>()>& load);

} // namespace tn::coupons
