#pragma once

#include <QString>

#include <functional>

namespace tn {

// The board's new-entry sound: SoundPath + "/EE.wav", played without waiting. A missing file
// (or a build without Qt Multimedia) plays nothing and never a default sound.
void playNewEntrySound();

// Tests see each play (with the file it would play) instead of hearing it.
void setNewEntrySoundHookForTest(std::function<void(const QString& file)> hook);

} // namespace tn
