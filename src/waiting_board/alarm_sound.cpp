#include "waiting_board/alarm_sound.h"

#include "foundation/paths.h"
#include "foundation/settings/app_state.h"

#include <QFileInfo>
#include <QUrl>

#ifdef TN_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

namespace tn {

namespace {
std::function<void(const QString&)>& soundHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

void playNewEntrySound()
{
    const QString file = resolvePath(Env.SoundPath + QStringLiteral("/EE.wav"));
    if (soundHook()) {
        soundHook()(file);
        return;
    }
    if (!QFileInfo(file).isFile())
        return;
#ifdef TN_HAVE_MULTIMEDIA
    // One effect for the whole run: it must outlive the call to finish playing.
    static QSoundEffect* effect = nullptr;
    if (!effect)
        effect = new QSoundEffect();
    if (effect->source() != QUrl::fromLocalFile(file))
        effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
#endif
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
