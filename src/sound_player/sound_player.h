#pragma once

// The sound library libtnhall_sound.so: it alone links Qt Multimedia and its sound stack, and
// the program loads it (from the program's own folder) when the first sound plays, so the
// start-up does not pay for it.

#include <QString>

namespace tn {

// The file name of the library and the name of its one entry point.
inline constexpr char kSoundLibraryName[] = "libtnhall_sound.so";
inline constexpr char kPlaySoundEntry[] = "tnhall_play_sound";

// Plays a WAV file without waiting for it to end. True when the sound stack took the file
// (it is loading or playing), false when it refused it at once.
using PlaySoundEntry = bool (*)(const QString& file);

} // namespace tn
