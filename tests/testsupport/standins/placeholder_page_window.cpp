/*
 * Builds empty windows that carry a page's name and caption and registers them with PageFactory in
 * place of the working windows. nameOf gives a page's name, its caption and whether it is a
 * dialog, placeholderFor turns these into a PageEntry whose create function makes the window, and
 * usePlaceholderPages sets such an entry for each page it lists. The windows load nothing and
 * leave the session unused.
 */
#include "testsupport/standins/placeholder_page_window.h"

#include "foundation/ui/window_helpers_gui.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tn {

PlaceholderPage::PlaceholderPage(const QString& className, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placedLabel(this, QStringLiteral("lblCaption"), caption, {}));
}

PlaceholderPage::~PlaceholderPage() = default;

PlaceholderDialog::PlaceholderDialog(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    resize(600, 400);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placedLabel(this, QStringLiteral("lblCaption"), caption, {}));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close, 0, Qt::AlignCenter);
    // Ends the dialog with the result Rejected, as Escape does, so an opener waiting in exec()
    // gets control back.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

PlaceholderDialog::~PlaceholderDialog() = default;

} // namespace tn

namespace tn::test {

namespace {

struct PageName
{
    const char* className;
    const char* caption;
    bool modal;
};

PageName nameOf(WorkPage page)
{
    switch (page) {
    case WorkPage::웨이팅: return {"frm웨이팅", "웨이팅리스트", false};
    case WorkPage::설정_웨이팅: return {"frm설정_웨이팅", "웨이팅설정", false};
    case WorkPage::메뉴설정: return {"frm메뉴설정", "상품설정", false};
    case WorkPage::포인트쿠폰: return {"frm포인트쿠폰", "쿠폰설정", false};
    case WorkPage::통계: return {"frm통계", "웨이팅통계", false};
    case WorkPage::승인리스트: return {"frmVlm관리자용앱_승인리스트", "사용자인증", true};
    case WorkPage::문자내역: return {"frmVlm문자내역", "문자내역", true};
    }
    // Reached only by a value without a case above: it yields a non-modal page with an empty name
    // and caption.
    return {"", "", false};
}

} // namespace

PageEntry placeholderFor(WorkPage page)
{
    const PageName name = nameOf(page);
    const QString className = QString::fromUtf8(name.className);
    const QString caption = QString::fromUtf8(name.caption);
    if (name.modal) {
        PageEntry entry = PageFactory::entryFor<PlaceholderDialog>(className, caption);
        // The strings are captured by value because the entry outlives this call; references would
        // dangle as soon as placeholderFor returns.
        entry.create = [className, caption](QWidget* parent, ShopSession&) -> QWidget* {
            return new PlaceholderDialog(className, caption, parent);
        };
        return entry;
    }
    std::function<void(PlaceholderPage*)> extra;
    // For the other pages extra stays an empty std::function.
    if (page == WorkPage::통계)
        extra = [](PlaceholderPage* window) { window->setStatisticsKind(QStringLiteral("웨이팅")); };
    PageEntry entry = PageFactory::entryFor<PlaceholderPage>(className, caption, extra);
    entry.create = [className, caption](QWidget* parent, ShopSession&) -> QWidget* {
        return new PlaceholderPage(className, caption, parent);
    };
    return entry;
}

void usePlaceholderPages()
{
    // The pages are written out, so a new WorkPage value needs a case in nameOf and a place here;
    // left out here, it keeps whatever entry it had.
    for (WorkPage page : {WorkPage::웨이팅, WorkPage::설정_웨이팅, WorkPage::메뉴설정, WorkPage::포인트쿠폰,
                          WorkPage::통계, WorkPage::승인리스트, WorkPage::문자내역})
        PageFactory::setEntry(page, placeholderFor(page));
}

} // namespace tn::test
