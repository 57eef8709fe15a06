#include "sound_player/sound_player.h"

#include <QSoundEffect>
#include <QUrl>

#include <type_traits>

extern "C" Q_DECL_EXPORT bool tnhall_play_sound(const QString& file)
{
    // One effect for the whole run: it must outlive the call to finish playing.
    static QSoundEffect* effect = nullptr;
    if (!effect)
        effect = new QSoundEffect();
    const QUrl source = QUrl::fromLocalFile(file);
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
    return effect->status() != QSoundEffect::Error;
}

// The signature the program resolves the entry point with.
static_assert(std::is_same_v<decltype(&tnhall_play_sound), tn::PlaySoundEntry>);
