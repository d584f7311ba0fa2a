#pragma once
#include <QByteArray>
#include <QString>
#include <SDL.h>
#include <SDL_mixer.h>

namespace vp::controls {

// The SDL2 and SDL2_mixer functions the sound output calls. They are resolved from the mixer
// library the first time sound is opened rather than linked, so that a program that never
// plays a sound never loads the library and the forty others it brings (synthesizer, sound
// servers, codecs). The headers still give the types and constants.
#define VP_SDL_FUNCTIONS(X)                                                                       \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_RWFromFP)       \
  X(SDL_RWclose)                                                                                 \
  X(SDL_NewAudioStream) X(SDL_FreeAudioStream) X(SDL_AudioStreamPut) X(SDL_AudioStreamGet)       \
  X(SDL_AudioStreamAvailable) X(SDL_AudioStreamFlush)                                            \
  X(Mix_Init) X(Mix_Quit) X(Mix_SetSoundFonts) X(Mix_OpenAudioDevice) X(Mix_CloseAudio)          \
  X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_QuickLoad_RAW) X(Mix_LoadWAV_RW)               \
  X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_Playing) X(Mix_GetChunk) X(Mix_HaltChannel)    \
  X(Mix_GroupOldest) X(Mix_RegisterEffect) X(Mix_UnregisterAllEffects) X(Mix_LoadMUS_RW)        \
  X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PlayingMusic)

struct SdlFunctions {
#define VP_SDL_POINTER(name) decltype(&::name) name = nullptr;
  VP_SDL_FUNCTIONS(VP_SDL_POINTER)
#undef VP_SDL_POINTER
};

// The system's mixer library; it brings SDL2 itself.
inline constexpr char kMixerLibrary[] = "libSDL2_mixer-2.0.so.0";

// Every function, from `library` and the libraries it brings; null, with the reason in `error`,
// when the library or any one of the functions is missing. A library that gave them all stays
// loaded for the rest of the process (the sound threads may still run in it), so a second call
// for it costs nothing. User-interface thread only.
const SdlFunctions* LoadSdlFunctions(const QByteArray& library, QString& error);

}  // namespace vp::controls
