#pragma once

#include "menu_catalogue/catalogue_dialogs.h"
#include "waiting_board/board_dialogs.h"

namespace tn {

// Gives the main window every working page, the waiting board the windows it opens
// (registration, entry detail, statistics, waiting settings), the catalogue page its dialogs and
// the waiting settings their canned phrase picker: nothing the program opens is left unwired.
// Called once at start-up, before the main window opens its first page.
void wireWorkingWindows();

// The windows the waiting board opens, as the program makes them; the board's page entry gives
// them to every board it creates.
board::BoardDialogs boardDialogs();

// The dialogs of other folders the catalogue page opens, as the program makes them; the
// catalogue's page entry gives them to every page it creates.
catalogue::CatalogueDialogs catalogueDialogs();

} // namespace tn
