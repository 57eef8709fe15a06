#pragma once

#include <QColor>

namespace tn {

// How every window shows a disabled button: a grey caption on a light grey fill.
inline constexpr QColor kDisabledCaption(160, 160, 160);
inline constexpr QColor kDisabledFill(214, 216, 220);

} // namespace tn
