// A program library that another version of the program left beside this one: it has the
// entry the test asks for, and no library number, or another one than the program's.
#include "foundation/process/program_library.h"

#ifdef STALE_LIBRARY_NUMBERED
extern "C" Q_DECL_EXPORT int tnhall_library_abi()
{
    return tn::kProgramLibraryAbi + 1;
}
#endif

extern "C" Q_DECL_EXPORT int tnhall_stale_entry()
{
    return 1;
}
