#pragma once

namespace tn {

// Reads the names of the shop's five printers ("이름0" .. "이름4" of the section "프린터" of the
// configuration file) into Env.PrinterName; a missing key gives "", values are kept as they
// stand. True when all five were read.
bool Load_프린터설정();

} // namespace tn
