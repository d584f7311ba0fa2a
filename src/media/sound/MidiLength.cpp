#include "MidiLength.h"

#include <algorithm>
#include <optional>

namespace vp::controls {

namespace {

// Reads a file's bytes in order; every read past the end fails and spoils the reader.
class Bytes {
 public:
  Bytes(const char* data, qsizetype size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  std::optional<uint8_t> Byte() {
    if (at_ >= size_) return std::nullopt;
    return uint8_t(data_[at_++]);
  }
  std::optional<uint32_t> Big(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      const auto b = Byte();
      if (!b) return std::nullopt;
      value = value << 8 | *b;
    }
    return value;
  }
  // A variable-length quantity: at most four bytes of seven bits each.
  std::optional<uint32_t> VarLen() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = Byte();
      if (!b) return std::nullopt;
      value = value << 7 | (*b & 0x7F);
      if (!(*b & 0x80)) return value;
    }
    return std::nullopt;
  }
  bool Skip(uint64_t count) {
    if (count > uint64_t(size_ - at_)) return false;
    at_ += qsizetype(count);
    return true;
  }
  qsizetype at() const { return at_; }

 private:
  const char* data_;
  qsizetype size_;
  qsizetype at_ = 0;
};

// Data bytes that follow a channel message's status.
int ChannelDataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The time of a track's end in ticks; nullopt when the track breaks a rule of the format.
std::optional<uint64_t> TrackTicks(Bytes track) {
  uint64_t ticks = 0;
  uint8_t running = 0;  // the status of the last channel message; none at first
  while (!track.AtEnd()) {
    const auto delta = track.VarLen();
    const auto first = track.Byte();
    if (!delta || !first) return std::nullopt;
    ticks += *delta;
    uint8_t status = *first;
    int dataRead = 0;
    if (status < 0x80) {
      if (!running) return std::nullopt;
      status = running;
      dataRead = 1;  // the byte read was the first data byte
    }
    if (status == 0xFF) {
      const auto type = track.Byte();
      const auto length = track.VarLen();
      if (!type || !length || !track.Skip(*length)) return std::nullopt;
      running = 0;
      if (*type == 0x2F) return ticks;  // end of track
    } else if (status == 0xF0 || status == 0xF7) {
      const auto length = track.VarLen();
      if (!length || !track.Skip(*length)) return std::nullopt;
      running = 0;
    } else if (status >= 0xF0) {
      return std::nullopt;  // system common and real-time messages have no place in a file
    } else {
      running = status;
      if (!track.Skip(uint64_t(ChannelDataBytes(status) - dataRead))) return std::nullopt;
    }
  }
  return ticks;  // a track without its end-of-track event ends with its last event
}

}  // namespace

uint64_t MidiTicks(const QByteArray& file) {
  Bytes bytes(file.constData(), file.size());
  // An RMID file holds the MIDI file in its "data" chunk; the header is found where it starts.
  const qsizetype header = file.indexOf("MThd");
  if (header < 0 || !bytes.Skip(uint64_t(header) + 4)) return 0;
  const auto headerLength = bytes.Big(4);
  if (!headerLength || *headerLength < 6) return 0;
  const auto format = bytes.Big(2), tracks = bytes.Big(2);
  if (!format || !tracks || !bytes.Skip(*headerLength - 4)) return 0;
  uint64_t longest = 0;
  for (uint32_t t = 0; t < *tracks; ++t) {
    const auto type = bytes.Big(4), length = bytes.Big(4);
    if (!type || !length) return 0;
    const qsizetype start = bytes.at();
    if (!bytes.Skip(*length)) return 0;
    if (*type != 0x4D54726B) continue;  // "MTrk"; chunks of other kinds are skipped
    const auto ticks = TrackTicks(Bytes(file.constData() + start, *length));
    if (!ticks) return 0;
    longest = std::max(longest, *ticks);
  }
  return longest;
}

}  // namespace vp::controls
