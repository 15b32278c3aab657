// SoundCheck tries the sound output before the game opens it: on a machine
// with no sound device, SDL's default drivers fail with a page of the sound
// library's messages on standard error, and the game plays on in silence.
#pragma once

#include <string>

namespace host {

// Whether SDL's default audio driver opens a device, tried with standard
// error held back; `why` says what failed. SDL's audio is closed again
// either way.
bool soundDeviceOpens(std::string& why);

}  // namespace host
