#pragma once

#include "menu_catalogue/catalogue_dialogs.h"

namespace tn {

// The dialogs of other folders the catalogue page opens, as the program makes them.
catalogue::CatalogueDialogs programCatalogueDialogs();

// Gives the main window every working page, the waiting board the windows it opens
// (registration, entry detail, statistics, waiting settings), the catalogue page its dialogs and
// the waiting settings their canned phrase picker: nothing the program opens is left unwired.
// Called once at start-up, before the main window opens its first page.
void wireWorkingWindows();

} // namespace tn
