#pragma once

#include <QString>

#include <functional>

namespace tn {

// The board's new-entry sound: SoundPath + "/EE.wav", played without waiting. A missing file
// (or a program without its sound library, see sound_player/sound_player.h) plays nothing and
// never a default sound. True when the sound was handed to the sound library and it took it
// (or to the test's hook).
bool playNewEntrySound();

// One sound per load, however many new entries the answer marks, and only with the main
// window's alarm switch on. True when it rang.
bool ringForNewEntries(bool alarmSwitchOn, int markerCount);

// Tests see each play (with the file it would play) instead of hearing it.
void setNewEntrySoundHookForTest(std::function<void(const QString& file)> hook);

} // namespace tn
