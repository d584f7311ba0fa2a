#include "DecodePlan.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ByteReader.h"
#include "DecodeBudget.h"
#include "DecodeResult.h"

namespace vp::controls::image {
namespace {

DecodePlan Planned(QSize decoded, QImage::Format format, QSize fit, int64_t decoderBytes = 0) {
  DecodePlan plan;
  plan.status = CheckPictureSize(decoded.width(), decoded.height());
  if (plan.status != LoadOk) return plan;
  plan.peakBytes = PeakDecodeBytes(decoded, format, fit, decoderBytes);
  plan.status = CheckDecodeBytes(plan.peakBytes);
  return plan;
}

DecodePlan Refused(int status) {
  DecodePlan plan;
  plan.status = status;
  return plan;
}

// `count` bytes of the device at `offset` (fewer at its end).
QByteArray ReadAt(QIODevice& device, qint64 offset, qint64 count) {
  if (offset < 0 || !device.seek(offset)) return {};
  return device.read(count);
}

// Reads a device once from its start, a buffer at a time.
class ByteStream {
 public:
  explicit ByteStream(QIODevice& device) : device_(device) {}

  // The next byte, or -1 at the end.
  int Get() {
    if (at_ == buffer_.size() && !Fill()) return -1;
    return uint8_t(buffer_[at_++]);
  }
  bool Skip(qint64 count) {
    while (count > 0) {
      if (at_ == buffer_.size() && !Fill()) return false;
      const qint64 step = std::min<qint64>(count, buffer_.size() - at_);
      at_ += step;
      count -= step;
    }
    return true;
  }
  // Moves past the next 0xFF byte; false when there is none.
  bool SkipPastFF() {
    for (;;) {
      if (at_ == buffer_.size() && !Fill()) return false;
      const void* ff = std::memchr(buffer_.constData() + at_, 0xFF, size_t(buffer_.size() - at_));
      if (ff) {
        at_ = static_cast<const char*>(ff) - buffer_.constData() + 1;
        return true;
      }
      at_ = buffer_.size();
    }
  }
  QByteArray Read(qint64 count) {
    QByteArray out;
    while (out.size() < count) {
      if (at_ == buffer_.size() && !Fill()) break;
      const qint64 step = std::min<qint64>(count - out.size(), buffer_.size() - at_);
      out.append(buffer_.constData() + at_, step);
      at_ += step;
    }
    return out;
  }

 private:
  bool Fill() {
    buffer_ = device_.read(64 * 1024);
    at_ = 0;
    return !buffer_.isEmpty();
  }
  QIODevice& device_;
  QByteArray buffer_;
  qsizetype at_ = 0;
};

// ---- JPEG ----

struct JpegComponent {
  int h = 1, v = 1;
};

struct JpegFrame {
  bool found = false;
  bool progressive = false;
  int width = 0, height = 0;
  std::vector<JpegComponent> components;
  int firstScanComponents = 0;
};

uint16_t BigWord(const QByteArray& b, int at) {
  return at + 1 < b.size() ? uint16_t((uint8_t(b[at]) << 8) | uint8_t(b[at + 1])) : 0;
}

bool IsFrameMarker(int code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

void ReadFrame(const QByteArray& segment, int code, JpegFrame& frame) {
  if (frame.found || segment.size() < 6) return;
  frame.found = true;
  frame.progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
  frame.height = BigWord(segment, 1);
  frame.width = BigWord(segment, 3);
  const int count = uint8_t(segment[5]);
  for (int i = 0; i < count && 6 + 3 * i + 1 < segment.size(); ++i) {
    const int sampling = uint8_t(segment[6 + 3 * i + 1]);
    frame.components.push_back({std::max(1, sampling >> 4), std::max(1, sampling & 15)});
  }
}

// Moves past a scan's coded data; gives the code of the marker that ends it (0 at the end).
int SkipCodedData(ByteStream& in) {
  for (;;) {
    if (!in.SkipPastFF()) return 0;
    int code = in.Get();
    while (code == 0xFF) code = in.Get();
    if (code < 0) return 0;
    if (code != 0x00 && (code < 0xD0 || code > 0xD7)) return code;
  }
}

// Walks every marker of the file, through the coded data of every scan.
int ReadJpegMarkers(ByteStream& in, JpegFrame& frame) {
  if (in.Get() != 0xFF || in.Get() != 0xD8) return LoadOk;
  int markers = 0;
  int pending = 0;  // a marker code met at the end of coded data
  for (;;) {
    int code = pending;
    pending = 0;
    if (code == 0) {
      if (!in.SkipPastFF()) return LoadOk;
      do code = in.Get();
      while (code == 0xFF);
    }
    if (code < 0 || code == 0xD9) return LoadOk;
    if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD8)) continue;  // no segment
    if (++markers > kMaxJpegMarkers) return LoadReadError;
    const int high = in.Get(), low = in.Get();
    if (high < 0 || low < 0) return LoadOk;
    const int length = (high << 8) | low;
    if (length < 2) return LoadOk;
    if (IsFrameMarker(code) || code == 0xDA) {
      const QByteArray segment = in.Read(length - 2);
      if (IsFrameMarker(code)) ReadFrame(segment, code, frame);
      if (code == 0xDA) {
        if (frame.firstScanComponents == 0 && !segment.isEmpty()) frame.firstScanComponents = uint8_t(segment[0]);
        pending = SkipCodedData(in);
        if (pending == 0) return LoadOk;
      }
    } else if (!in.Skip(length - 2)) {
      return LoadOk;
    }
  }
}

// The coefficients of the whole picture, which the decoder keeps when the picture comes in
// several scans (progressive, or one component after another).
int64_t CoefficientBytes(const JpegFrame& f) {
  int hmax = 1, vmax = 1;
  for (const JpegComponent& c : f.components) {
    hmax = std::max(hmax, c.h);
    vmax = std::max(vmax, c.v);
  }
  const auto blocks = [](int64_t pixels, int factor, int max, int round) {
    const int64_t samples = (pixels * factor + max - 1) / max;
    const int64_t b = (samples + 7) / 8;
    return (b + round - 1) / round * round;
  };
  int64_t bytes = 0;
  for (const JpegComponent& c : f.components)
    bytes += blocks(f.width, c.h, hmax, c.h) * blocks(f.height, c.v, vmax, c.v) * 64 * 2;
  return bytes;
}

// The size the decoder gives out before the last smooth step: it scales by n/8 (n at most 8)
// to the smallest size that still covers the target.
QSize JpegOutputSize(QSize stored, QSize fit) {
  if (fit.isEmpty() || (stored.width() <= fit.width() && stored.height() <= fit.height())) return stored;
  // The target keeps the picture's shape inside the fit: it is this many times smaller.
  const double f = std::max(double(stored.width()) / fit.width(), double(stored.height()) / fit.height());
  const int n = std::clamp(int(std::ceil(8 / f)), 1, 8);
  return QSize(int((int64_t(stored.width()) * n + 7) / 8), int((int64_t(stored.height()) * n + 7) / 8));
}

DecodePlan PlanJpeg(QIODevice& device, QSize fit) {
  ByteStream in(device);
  JpegFrame frame;
  const int status = ReadJpegMarkers(in, frame);
  if (status != LoadOk) return Refused(status);
  if (!frame.found || frame.width <= 0 || frame.height <= 0 || frame.components.empty()) return {};
  const bool wholeBuffer =
      frame.progressive || (frame.firstScanComponents > 0 && frame.firstScanComponents < int(frame.components.size()));
  const QSize stored(frame.width, frame.height);
  const QImage::Format format = frame.components.size() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
  return Planned(JpegOutputSize(stored, fit), format, fit, wholeBuffer ? CoefficientBytes(frame) : 0);
}

// ---- GIF ----

// The decoder paints the first frame onto the whole logical screen.
DecodePlan PlanGif(QIODevice& device, QSize fit) {
  ByteStream in(device);
  QByteArray head = in.Read(13);
  ByteReader r(head);
  int width = r.Word(6), height = r.Word(8);
  const int flags = r.Byte(10);
  if (!r.ok()) return {};
  if ((flags & 0x80) && !in.Skip(3 << ((flags & 7) + 1))) return {};
  for (;;) {
    const int block = in.Get();
    if (block == 0x2C) {
      const QByteArray d = in.Read(8);
      ByteReader frame(d);
      const int left = frame.Word(0), top = frame.Word(2), w = frame.Word(4), h = frame.Word(6);
      if (!frame.ok()) break;
      width = std::max(width, left + w);
      height = std::max(height, top + h);
      break;
    }
    if (block != 0x21 || in.Get() < 0) break;  // the trailer, or a file cut short
    for (int length = in.Get(); length > 0; length = in.Get())
      if (!in.Skip(length)) return {};
  }
  if (width <= 0 || height <= 0) return {};
  return Planned(QSize(width, height), QImage::Format_ARGB32, fit);
}

// ---- BMP ----

QImage::Format BitmapFormat(int bits) {
  if (bits == 1) return QImage::Format_Mono;
  if (bits <= 8) return QImage::Format_Indexed8;
  return bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// The bytes of uncoded rows of `bits` per pixel (`width` and `height` below 2^31); the last row
// may lack its padding, as some writers leave it out. A header can claim more than any file
// holds, beyond what 64 bits count: that is INT64_MAX.
int64_t BitmapPixelBytes(int64_t width, int64_t height, int64_t bits) {
  const int64_t stride = (width * bits + 31) / 32 * 4;
  int64_t rows = 0, total = 0;
  if (__builtin_mul_overflow(stride, height - 1, &rows) || __builtin_add_overflow(rows, (width * bits + 7) / 8, &total))
    return std::numeric_limits<int64_t>::max();
  return total;
}

// A bitmap whose file ends before its pixels do is refused (the decoder would give a black
// picture). Coded (run-length) pixels must reach the size the header gives them.
DecodePlan PlanBmp(QIODevice& device, QSize fit) {
  const QByteArray head = ReadAt(device, 0, 54);
  ByteReader r(head);
  const int64_t offset = r.Dword(10);
  const uint32_t infoSize = r.Dword(14);
  if (!r.ok()) return {};
  int64_t width = 0, height = 0, bits = 0, compression = 0, imageBytes = 0;
  if (infoSize == 12) {
    width = r.Word(18);
    height = r.Word(20);
    bits = r.Word(24);
  } else {
    width = r.SignedDword(18);
    height = std::abs(int64_t(r.SignedDword(22)));
    bits = r.Word(28);
    compression = r.Dword(30);
    imageBytes = r.Dword(34);
  }
  if (!r.ok() || width <= 0 || height <= 0 || bits <= 0 || bits > 32) return {};
  const bool coded = compression == 1 || compression == 2;
  const int64_t pixelBytes = coded ? std::max<int64_t>(imageBytes, 2) : BitmapPixelBytes(width, height, bits);
  const DecodePlan plan = Planned(QSize(int(std::min<int64_t>(width, 1 << 30)), int(std::min<int64_t>(height, 1 << 30))),
                                 BitmapFormat(int(bits)), fit);
  const bool readable = compression <= 3 || compression == 6;  // the codings the decoder reads
  int64_t end = 0;
  const bool cut = __builtin_add_overflow(offset, pixelBytes, &end) || device.size() < end;
  if (plan.status == LoadOk && readable && cut) return Refused(LoadReadError);
  return plan;
}

// ---- PNG ----

DecodePlan PlanPng(QIODevice& device, QSize fit) {
  const QByteArray head = ReadAt(device, 0, 26);
  if (head.size() < 26 || head.mid(12, 4) != "IHDR") return {};
  const auto big = [&](int at) {
    return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
           (uint32_t(uint8_t(head[at + 2])) << 8) | uint8_t(head[at + 3]);
  };
  const uint32_t width = big(16), height = big(20);
  const int depth = uint8_t(head[24]), colour = uint8_t(head[25]);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
  QImage::Format format = depth == 16 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
  if (colour == 0 || colour == 3) format = depth == 16 ? QImage::Format_Grayscale16 : QImage::Format_Indexed8;
  if (int64_t(width) * height > kMaxPicturePixels) return Refused(LoadNoMemory);
  return Planned(QSize(int(width), int(height)), format, fit);
}

// ---- WebP ----

// The canvas of an extended file, or the frame of a simple one. An animation is put together on
// a canvas of its own beside the picture given out.
DecodePlan PlanWebp(QIODevice& device, QSize fit) {
  const QByteArray head = ReadAt(device, 0, 30);
  if (head.size() < 30) return {};
  ByteReader r(head);
  const QByteArrayView chunk = QByteArrayView(head).sliced(12, 4);
  const auto triple = [&](int at) { return int64_t(r.Byte(at)) | (int64_t(r.Byte(at + 1)) << 8) | (int64_t(r.Byte(at + 2)) << 16); };
  int64_t width = 0, height = 0, canvas = 0;
  if (chunk == QByteArrayView("VP8X")) {
    width = triple(24) + 1;
    height = triple(27) + 1;
    if (r.Byte(20) & 0x02) canvas = width * height * 4;
  } else if (chunk == QByteArrayView("VP8 ")) {
    width = r.Word(26) & 0x3FFF;
    height = r.Word(28) & 0x3FFF;
  } else if (chunk == QByteArrayView("VP8L")) {
    const uint32_t bits = r.Dword(21);
    width = (bits & 0x3FFF) + 1;
    height = ((bits >> 14) & 0x3FFF) + 1;
  }
  if (!r.ok() || width <= 0 || height <= 0) return {};
  return Planned(QSize(int(width), int(height)), QImage::Format_ARGB32, fit, canvas);
}

// ---- TIFF ----

class TiffReader {
 public:
  TiffReader(QIODevice& device, bool bigEndian) : device_(device), big_(bigEndian) {}
  uint32_t Word(const QByteArray& b, int at) const { return Number(b, at, 2); }
  uint32_t Dword(const QByteArray& b, int at) const { return Number(b, at, 4); }
  // The first value of an entry (12 bytes at `at`), a SHORT or a LONG.
  uint32_t Value(const QByteArray& ifd, int at) const {
    const uint32_t type = Word(ifd, at + 2), count = Dword(ifd, at + 4);
    const int size = type == 3 ? 2 : 4;
    if (type != 3 && type != 4) return 0;
    if (int64_t(count) * size <= 4) return Number(ifd, at + 8, size);
    return Number(ReadAt(device_, Dword(ifd, at + 8), size), 0, size);
  }

 private:
  uint32_t Number(const QByteArray& b, int at, int size) const {
    if (at < 0 || at + size > b.size()) return 0;
    uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
      const uint32_t byte = uint8_t(b[at + (big_ ? i : size - 1 - i)]);
      v = (v << 8) | byte;
    }
    return v;
  }
  QIODevice& device_;
  bool big_;
};

QImage::Format TiffFormat(int samples, int bits) {
  if (bits >= 32) return QImage::Format_RGBA32FPx4;
  if (bits > 8) return samples == 1 ? QImage::Format_Grayscale16 : QImage::Format_RGBA64;
  if (samples == 1) return bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
  return samples == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
}

// The first page, as the decoder reads it: a compressed page is decoded a strip (or tile) at a
// time into a buffer of its own.
DecodePlan PlanTiff(QIODevice& device, QSize fit) {
  const QByteArray head = ReadAt(device, 0, 8);
  if (head.size() < 8) return {};
  const TiffReader t(device, head.startsWith("MM"));
  const uint32_t at = t.Dword(head, 4);
  const int entries = int(std::min<uint32_t>(t.Word(ReadAt(device, at, 2), 0), 4096));
  const QByteArray ifd = ReadAt(device, qint64(at) + 2, qint64(entries) * 12);
  int64_t width = 0, height = 0, bits = 1, samples = 1, compression = 1, rowsPerStrip = 0, tileWidth = 0,
          tileHeight = 0, planar = 1;
  for (int i = 0; i < entries && (i + 1) * 12 <= ifd.size(); ++i) {
    const int e = i * 12;
    const uint32_t value = t.Value(ifd, e);
    switch (t.Word(ifd, e)) {
      case 256: width = value; break;
      case 257: height = value; break;
      case 258: bits = value; break;
      case 259: compression = value; break;
      case 277: samples = value; break;
      case 278: rowsPerStrip = value; break;
      case 284: planar = value; break;
      case 322: tileWidth = value; break;
      case 323: tileHeight = value; break;
      default: break;
    }
  }
  if (width <= 0 || height <= 0 || bits <= 0 || samples <= 0 || bits > 64 || samples > 16) return {};
  if (width * height > kMaxPicturePixels) return Refused(LoadNoMemory);
  const int64_t planeSamples = planar == 2 ? 1 : samples;
  int64_t buffer = 0;
  if (tileWidth > 0 && tileHeight > 0)
    buffer = (std::min<int64_t>(tileWidth, 1 << 20) * planeSamples * bits + 7) / 8 * std::min<int64_t>(tileHeight, 1 << 20);
  else if (compression != 1)
    buffer = (width * planeSamples * bits + 7) / 8 * (rowsPerStrip > 0 ? std::min(rowsPerStrip, height) : height);
  return Planned(QSize(int(width), int(height)), TiffFormat(int(samples), int(bits)), fit, buffer);
}

}  // namespace

DecodePlan PlanDecode(PictureFormat format, QIODevice& device, QSize fit) {
  DecodePlan plan;
  switch (format) {
    case PictureFormat::Jpeg: plan = PlanJpeg(device, fit); break;
    case PictureFormat::Gif: plan = PlanGif(device, fit); break;
    case PictureFormat::Bmp: plan = PlanBmp(device, fit); break;
    case PictureFormat::Png: plan = PlanPng(device, fit); break;
    case PictureFormat::Tiff: plan = PlanTiff(device, fit); break;
    case PictureFormat::Webp: plan = PlanWebp(device, fit); break;
    default: break;
  }
  device.seek(0);
  return plan;
}

}  // namespace vp::controls::image
