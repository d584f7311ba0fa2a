#include "BmpReader.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ByteReader.h"

namespace vp::controls::image {
namespace {

struct PlainBitmap {
  int width = 0, height = 0;
  bool topDown = false;
  int64_t offset = 0;   // of the first stored row
  int64_t stride = 0;   // bytes per stored row, padding included
};

std::optional<PlainBitmap> ReadHeader(QIODevice& device) {
  if (device.isSequential() || !device.seek(0)) return std::nullopt;
  const QByteArray head = device.read(54);
  device.seek(0);
  ByteReader r(head);
  if (head.size() < 54 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  PlainBitmap b;
  b.offset = r.Dword(10);
  const uint32_t infoSize = r.Dword(14);
  const int64_t width = r.SignedDword(18), height = r.SignedDword(22);
  const int planes = r.Word(26), bits = r.Word(28);
  const uint32_t compression = r.Dword(30);
  // Only the plain form: the longer headers keep the same pixels after their extra fields.
  if (!r.ok() || infoSize < 40 || planes != 1 || bits != 24 || compression != 0) return std::nullopt;
  if (width <= 0 || height == 0 || width > 65535 || std::abs(height) > 65535) return std::nullopt;
  b.width = int(width);
  b.height = int(std::abs(height));
  b.topDown = height < 0;
  b.stride = (width * 3 + 3) / 4 * 4;
  if (b.offset < 54 || device.size() < b.offset + b.stride * (b.height - 1) + width * 3) return std::nullopt;
  return b;
}

// Stored rows [first, first + count) as they lie in the file (the last row may lack its padding).
bool ReadRows(QIODevice& device, const PlainBitmap& b, int first, int count, std::vector<uint8_t>& rows) {
  // Bottom-up files store the picture's last row first: a band of rows is one stretch either way.
  const int storedFirst = b.topDown ? first : b.height - first - count;
  const int64_t bytes = b.stride * count;
  rows.resize(size_t(bytes));
  if (!device.seek(b.offset + b.stride * storedFirst)) return false;
  const int64_t got = device.read(reinterpret_cast<char*>(rows.data()), bytes);
  return got >= bytes - (b.stride - int64_t(b.width) * 3);
}

// Row `i` of a band read by ReadRows, in the picture's order.
const uint8_t* BandRow(const PlainBitmap& b, const std::vector<uint8_t>& rows, int count, int i) {
  return rows.data() + size_t(b.topDown ? i : count - 1 - i) * size_t(b.stride);
}

}  // namespace

std::optional<Decoded> ReadPlainBmp(QIODevice& device, QSize fit, const CancelFlag* cancel) {
  const std::optional<PlainBitmap> header = ReadHeader(device);
  if (!header) return std::nullopt;
  const PlainBitmap& b = *header;
  const QSize natural(b.width, b.height);
  Decoded result;
  result.format = PictureFormat::Bmp;
  result.status = CheckPictureSize(b.width, b.height);
  if (result.status != LoadOk) return result;
  const QSize target = FitInside(natural, fit);
  // Whole blocks of k x k pixels are averaged as they are read; what remains is a smooth scale of
  // the reduced picture, a fraction of the size. The last rows and columns short of a whole block
  // (less than one pixel of the fitted picture) are left out.
  const int k = std::max(1, std::min(b.width / std::max(1, target.width()), b.height / std::max(1, target.height())));
  const int outWidth = b.width / k, outHeight = b.height / k;
  QImage image(outWidth, outHeight, QImage::Format_RGB32);
  if (image.isNull()) {
    result.status = LoadNoMemory;
    return result;
  }
  const uint32_t blockPixels = uint32_t(k) * uint32_t(k);
  const uint32_t inverse = (65536u + blockPixels / 2) / blockPixels;
  const int outPerBand = std::max(1, 64 / k);
  std::vector<uint8_t> rows;
  std::vector<uint32_t> sums(size_t(outWidth) * 3);
  for (int y0 = 0; y0 < outHeight; y0 += outPerBand) {
    if (Cancelled(cancel)) {
      result.status = LoadCancelled;
      return result;
    }
    const int outRows = std::min(outPerBand, outHeight - y0);
    if (!ReadRows(device, b, y0 * k, outRows * k, rows)) {
      result.status = LoadReadError;
      return result;
    }
    for (int oy = 0; oy < outRows; ++oy) {
      auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y0 + oy));
      if (k == 1) {
        const uint8_t* in = BandRow(b, rows, outRows, oy);
        for (int x = 0; x < outWidth; ++x, in += 3) out[x] = 0xFF000000u | (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
        continue;
      }
      std::fill(sums.begin(), sums.end(), 0u);
      for (int dy = 0; dy < k; ++dy) {
        const uint8_t* in = BandRow(b, rows, outRows * k, oy * k + dy);
        uint32_t* sum = sums.data();
        for (int x = 0; x < outWidth; ++x, sum += 3)
          for (int dx = 0; dx < k; ++dx, in += 3) {
            sum[0] += in[0];
            sum[1] += in[1];
            sum[2] += in[2];
          }
      }
      const uint32_t* sum = sums.data();
      for (int x = 0; x < outWidth; ++x, sum += 3) {
        const auto level = [&](uint32_t s) { return (s * inverse + 32768u) >> 16; };
        out[x] = 0xFF000000u | (level(sum[2]) << 16) | (level(sum[1]) << 8) | level(sum[0]);
      }
    }
  }
  if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  result.picture = FxPicture(std::move(image), natural);
  result.status = LoadOk;
  return result;
}

}  // namespace vp::controls::image
