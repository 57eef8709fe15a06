#pragma once

#include <QString>

namespace tn {

// The pre-order of the entry an open entry window deals with, as order text (see
// order_text.h). The entry windows empty it when they load; the menu pad writes it on
// confirmation; loading a stored entry puts that entry's order here.
inline QString OrderText;

} // namespace tn
