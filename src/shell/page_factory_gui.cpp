#include "shell/page_factory_gui.h"

#include "shell/placeholder_page_window.h"

#include <map>

namespace tn {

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
    return {"", "", false};
}

std::map<WorkPage, PageEntry>& entries()
{
    static std::map<WorkPage, PageEntry> table;
    return table;
}

} // namespace

PageEntry PageFactory::placeholderFor(WorkPage page)
{
    const PageName name = nameOf(page);
    const QString className = QString::fromUtf8(name.className);
    const QString caption = QString::fromUtf8(name.caption);
    if (name.modal) {
        PageEntry entry = entryFor<PlaceholderDialog>(className, caption);
        entry.create = [className, caption](QWidget* parent) -> QWidget* {
            return new PlaceholderDialog(className, caption, parent);
        };
        return entry;
    }
    std::function<void(PlaceholderPage*)> extra;
    if (page == WorkPage::통계)
        extra = [](PlaceholderPage* window) { window->통계구분 = QStringLiteral("웨이팅"); };
    PageEntry entry = entryFor<PlaceholderPage>(className, caption, extra);
    entry.create = [className, caption](QWidget* parent) -> QWidget* {
        return new PlaceholderPage(className, caption, parent);
    };
    return entry;
}

PageEntry PageFactory::entry(WorkPage page)
{
    auto it = entries().find(page);
    return it != entries().end() ? it->second : placeholderFor(page);
}

void PageFactory::setEntry(WorkPage page, PageEntry entry)
{
    entries()[page] = std::move(entry);
}

void PageFactory::resetToPlaceholders()
{
    entries().clear();
}

} // namespace tn
