#pragma once

// The scanners' confirmation tone.

#include <functional>

// Sounds a tone of the frequency (Hz) for the duration (ms) and returns when it ends; (0, 0) silences
// the speaker. A desktop gives programs no tone generator: the default sound is the desktop's bell,
// held for the duration so that callers pace as they always have.
void PlayTone(int frequency, int duration);

namespace platform
{

// Replaces what PlayTone does (a sound device, or a test's recorder); null restores the bell.
using ToneDevice = std::function<void(int frequency, int duration)>;
void setToneDevice(ToneDevice device);

} // namespace platform
