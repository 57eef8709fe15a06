#include "sound_player/sound_player.h"

#include "foundation/process/program_library.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <type_traits>

TNHALL_EXPORT_LIBRARY_ABI

extern "C" Q_DECL_EXPORT bool tnhall_play_sound(const QString& file)
{
    // One effect for the whole run: it must outlive the call to finish playing. The application
    // owns it, so it and what it loaded go with the application at the end.
    static QPointer<QSoundEffect> effect;
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    const QUrl source = QUrl::fromLocalFile(file);
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
    return effect->status() != QSoundEffect::Error;
}

// The signature the program resolves the entry point with.
static_assert(std::is_same_v<decltype(&tnhall_play_sound), tn::PlaySoundEntry>);
