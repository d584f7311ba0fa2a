#include "WaveFormat.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

namespace vp::controls {
namespace {

constexpr int kMaxChunks = 4096;  // chunks looked through for the format and the data

enum Tag : uint16_t { kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11, kExtensible = 0xFFFE };

// The seven predictors every MS ADPCM file uses (a file may list its own).
const std::pair<int, int> kStandardCoefficients[] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                                      {240, 0}, {460, -208}, {392, -232}};

uint16_t Word(const QByteArray& b, int at) {
  return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}
uint32_t Dword(const QByteArray& b, int at) {
  return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

// The frames of an ADPCM block: what the header's extension says, unless that is more than the
// block can hold or fewer than the block's own header gives (`least`).
int BlockFrames(const QByteArray& fmt, int least, int most) {
  const int given = fmt.size() >= 20 ? Word(fmt, 18) : 0;
  return given >= least && given <= most ? given : most;
}

// The coding and its sample layout from the "fmt " chunk; empty when it can be played.
QString ReadCoding(const QByteArray& fmt, WaveFormat& f) {
  if (fmt.size() < 16) return QStringLiteral("format chunk too short");
  uint16_t tag = Word(fmt, 0);
  f.channels = Word(fmt, 2);
  const uint32_t rate = Dword(fmt, 4);
  f.blockAlign = Word(fmt, 12);
  f.bits = Word(fmt, 14);
  if (tag == kExtensible) {
    if (fmt.size() < 40) return QStringLiteral("extensible format chunk too short");
    tag = Word(fmt, 24);  // the sub-format's first two bytes hold the coding's tag
  }
  if (f.channels < 1 || f.channels > kMaxWaveChannels) return QString("%1 channels").arg(f.channels);
  if (rate < uint32_t(kMinWaveRate) || rate > uint32_t(kMaxWaveRate)) return QString("a rate of %1 Hz").arg(rate);
  f.rate = int(rate);
  const int container = f.channels > 0 ? f.blockAlign / f.channels : 0;
  switch (tag) {
    case kPcm:
      f.coding = WaveFormat::Coding::Pcm;
      // Samples of 12 or 20 bits sit in whole bytes; what counts is the container.
      if (container < 1 || container > 4 || f.blockAlign != container * f.channels || f.bits > container * 8)
        return QString("%1-bit samples in frames of %2 bytes").arg(f.bits).arg(f.blockAlign);
      f.bits = container * 8;
      return {};
    case kFloat:
      f.coding = WaveFormat::Coding::Float;
      if ((f.bits != 32 && f.bits != 64) || f.blockAlign != f.channels * f.bits / 8)
        return QString("%1-bit floating-point samples").arg(f.bits);
      return {};
    case kALaw:
    case kMuLaw:
      f.coding = tag == kALaw ? WaveFormat::Coding::ALaw : WaveFormat::Coding::MuLaw;
      if (f.bits != 8 || f.blockAlign != f.channels) return QStringLiteral("companded samples of another size than 8 bits");
      return {};
    case kImaAdpcm: {
      f.coding = WaveFormat::Coding::ImaAdpcm;
      // Each channel's block: a 4-byte header, then groups of 4 bytes holding 8 samples.
      const int body = f.blockAlign - 4 * f.channels;
      if (f.bits != 4 || body < 0 || body % (4 * f.channels) != 0) return QStringLiteral("an IMA ADPCM block that does not add up");
      f.framesPerBlock = BlockFrames(fmt, 1, body / f.channels * 2 + 1);
      return {};
    }
    case kMsAdpcm: {
      f.coding = WaveFormat::Coding::MsAdpcm;
      // Each channel's block header takes 7 bytes; every byte after them holds two samples.
      const int body = f.blockAlign - 7 * f.channels;
      if (f.bits != 4 || f.channels > 2 || body < 0 || body * 2 % f.channels != 0)
        return QStringLiteral("an MS ADPCM block that does not add up");
      f.framesPerBlock = BlockFrames(fmt, 2, body * 2 / f.channels + 2);
      const int count = fmt.size() >= 22 ? Word(fmt, 20) : 0;
      if (count >= 7 && count <= 256 && fmt.size() >= 22 + 4 * count) {
        for (int i = 0; i < count; ++i)
          f.coefficients.emplace_back(int16_t(Word(fmt, 22 + 4 * i)), int16_t(Word(fmt, 24 + 4 * i)));
      } else {
        f.coefficients.assign(std::begin(kStandardCoefficients), std::end(kStandardCoefficients));
      }
      return {};
    }
    default:
      return QString("the coding %1").arg(tag);
  }
}

}  // namespace

QString ReadWaveFormat(QIODevice& device, WaveFormat& format) {
  if (!device.seek(0)) return QStringLiteral("unreadable");
  const QByteArray riff = device.read(12);
  if (riff.size() < 12 || (!riff.startsWith("RIFF") && !riff.startsWith("RF64")) || riff.mid(8, 4) != "WAVE")
    return QStringLiteral("not a WAV file");
  const int64_t size = device.size();
  int64_t at = 12;
  QByteArray fmt;
  for (int n = 0; n < kMaxChunks && at + 8 <= size; ++n) {
    if (!device.seek(at)) break;
    const QByteArray head = device.read(8);
    if (head.size() < 8) break;
    const int64_t length = Dword(head, 4);
    const QByteArray id = head.left(4);
    if (id == "fmt ") {
      fmt = device.read(std::min<int64_t>(length, 1024));
    } else if (id == "data") {
      if (fmt.isEmpty()) return QStringLiteral("sound data before its format");
      const QString why = ReadCoding(fmt, format);
      if (!why.isEmpty()) return why;
      format.dataOffset = at + 8;
      // A length past the end (or the "unknown" of a file written as it was recorded) means
      // what the file holds; a block cut short at the end is left out.
      const int64_t held = std::min(length, size - format.dataOffset);
      format.dataBytes = held / format.blockAlign * format.blockAlign;
      if (format.dataBytes <= 0) return QStringLiteral("no sound data");
      return {};
    }
    at += 8 + length + (length & 1);
  }
  return QStringLiteral("no sound data");
}

}  // namespace vp::controls
