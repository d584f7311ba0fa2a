// Any bytes as a WAV file played as it is read: the stream converts what the header accepted to
// the device's format a piece at a time, never reading or writing outside its buffers, and a
// sound played once comes to its end. Needs the system's mixer library (for its converter).
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "media/sound/SdlFunctions.h"
#include "media/sound/WaveStream.h"

namespace {

using namespace vp::controls;

const SdlFunctions& Sdl() {
  static const SdlFunctions* sdl = [] {
    QString error;
    const SdlFunctions* loaded = LoadSdlFunctions(kMixerLibrary, error);
    if (!loaded) {
      qFatal("fuzz-wav-stream: %s", qPrintable(error));
    }
    return loaded;
  }();
  return *sdl;
}

// The bytes as a file of their own, held in memory.
std::unique_ptr<QFile> MemoryFile(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("wav", 0);
  if (fd < 0 || ::write(fd, data, size) != ssize_t(size)) std::abort();
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) std::abort();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<QFile> file = MemoryFile(data, size);
  WaveFormat format;
  if (!ReadWaveFormat(*file, format).isEmpty()) return 0;
  // The device the player opens: 44.1 kHz, 16-bit stereo.
  SDL_AudioSpec device{};
  device.freq = 44100;
  device.format = AUDIO_S16SYS;
  device.channels = 2;
  const bool loop = (size & 1) != 0;
  QString error;
  std::unique_ptr<WaveStream> stream = WaveStream::Create(Sdl(), std::move(file), format, loop, device, error);
  if (!stream) return 0;
  // The longest sound a small input can claim, converted up from 1 kHz, fits in this many
  // buffers; a looping one is only heard for a while (a few passes of a short one).
  std::vector<uint8_t> buffer(4096);
  const int buffers = loop ? 64 : 20000;
  for (int i = 0; i < buffers && !stream->Finished(); ++i) stream->Fill(buffer.data(), int(buffer.size()));
  if (!loop && !stream->Finished()) std::abort();
  return 0;
}
