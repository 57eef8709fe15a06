#pragma once

#include "foundation/raised_error.h"

#include <ostream>

namespace tn {

// Readable failure messages for RaisedError comparisons.
inline void PrintTo(const RaisedError& error, std::ostream* out)
{
    *out << "0x" << std::hex << error.number << std::dec << " " << error.source.toStdString() << ": "
         << error.description.toStdString();
}

} // namespace tn
