/*
 * Keeps one table of page entries; looking up a page that was never set yields an empty entry and
 * adds nothing to the table.
 */
#include "shell/page_factory_gui.h"

#include <map>

namespace tn {

namespace {

std::map<WorkPage, PageEntry>& entries()
{
    static std::map<WorkPage, PageEntry> table;
    return table;
}

} // namespace

PageEntry PageFactory::entry(WorkPage page)
{
    auto it = entries().find(page);
    return it != entries().end() ? it->second : PageEntry {};
}

void PageFactory::setEntry(WorkPage page, PageEntry entry)
{
    entries()[page] = std::move(entry);
}

} // namespace tn
