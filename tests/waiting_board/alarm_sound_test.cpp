// The new-entry sound plays through the sound library, which the first sound loads into the
// program: before it neither the library nor Qt Multimedia is in the process.
#include "foundation/settings/app_state.h"
#include "waiting_board/alarm_sound.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tn;

namespace {

bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

TEST(AlarmSound, TheFirstSoundLoadsTheSoundLibraryAndPlays)
{
#ifndef TNHALL_SOUND_LIBRARY
    GTEST_SKIP() << "built without Qt Multimedia: the board is silent";
#endif
    ASSERT_TRUE(mapped("libQt6Core")) << "the process's libraries were not read";
    ASSERT_FALSE(mapped("libtnhall_sound")) << "another test of this run already played a sound";
    EXPECT_FALSE(mapped("libQt6Multimedia"));

    Env.SoundPath = QStringLiteral(TNHALL_SOUND_DIR);
    EXPECT_TRUE(ringForNewEntries(true, 1));
    EXPECT_TRUE(mapped("libtnhall_sound"));
    EXPECT_TRUE(mapped("libQt6Multimedia"));
    // The sound stack took the file, at the first sound and at the next ones.
    EXPECT_TRUE(playNewEntrySound());
    EXPECT_TRUE(playNewEntrySound());
    Env.SoundPath.clear();
}
