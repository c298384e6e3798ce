#pragma once
// The two audio sources of a chooser screen (its music and its click): muted by the stored
// "music" and "sound" choices, and the click played on its own source.
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;
class Engine;

// Mutes `music` when "music" is not 0 and `sound` when "sound" is not 0.
void muteByStoredChoices(Engine& engine, const Ref<AudioSource>& music, const Ref<AudioSource>& sound);
// Plays `clip` once on `source` (nothing when either is missing).
void playOnSource(const Ref<AudioSource>& source, const AssetRef& clip);

}  // namespace ks
