/*
 * Tries sound output by starting SDL's audio, opening and closing one 16-bit stereo device, and
 * shutting the audio down again.
 */
#include "host/native/SoundCheck.h"

#include <SDL.h>

#include "host/native/Console.h"

namespace host {

bool soundDeviceOpens(std::string& why)
{
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // The message is read before the shutdown, as later SDL calls may replace it.
    if (device == 0) why = SDL_GetError();
    else SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device != 0;
}

}  // namespace host
