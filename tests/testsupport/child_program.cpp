/*
 * Replaces an LD_PRELOAD already in the environment, but appends to ASAN_OPTIONS and only where it
 * is already set, so the options given there stay.
 */
#include "testsupport/child_program.h"

namespace tn::test {

void preloadInto(QProcessEnvironment& environment, const QString& library)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), library);
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                               + QStringLiteral(":verify_asan_link_order=0"));
}

} // namespace tn::test
