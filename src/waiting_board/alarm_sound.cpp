#include "waiting_board/alarm_sound.h"

#include "foundation/paths.h"
#include "foundation/process/program_library.h"
#include "foundation/settings/app_state.h"
#include "sound_player/sound_player.h"

#include <QFileInfo>

namespace tn {

namespace {
std::function<void(const QString&)>& soundHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// The sound library's player, loaded with the first sound and kept for the run; null (said
// once in the log) when the library is missing or cannot be loaded.
PlaySoundEntry soundPlayer()
{
    static const auto player = reinterpret_cast<PlaySoundEntry>(programLibraryEntry(
        kSoundLibraryName, kPlaySoundEntry,
        QStringLiteral("playNewEntrySound ... 소리 라이브러리를 열 수 없어 소리 없이 계속합니다: ")));
    return player;
}
} // namespace

bool playNewEntrySound()
{
    const QString file = resolvePath(Env.SoundPath + QStringLiteral("/EE.wav"));
    if (soundHook()) {
        soundHook()(file);
        return true;
    }
    if (!QFileInfo(file).isFile())
        return false;
    const PlaySoundEntry play = soundPlayer();
    return play && play(file);
}

bool ringForNewEntries(bool alarmSwitchOn, int markerCount)
{
    if (!alarmSwitchOn || markerCount <= 0)
        return false;
    playNewEntrySound();
    return true;
}

void setNewEntrySoundHookForTest(std::function<void(const QString& file)> hook)
{
    soundHook() = std::move(hook);
}

} // namespace tn
