#include "PictureDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

#include "BmpReader.h"
#include "DecodeBudget.h"
#include "DecodePlan.h"
#include "ColourSpace.h"
#include "DibFile.h"
#include "ExifOrientation.h"
#include "HeifCodec.h"
#include "JxlCodec.h"
#include "Metafile.h"
#include "PcxCodec.h"
#include "TgaCodec.h"
#include "platform/NativePath.h"

namespace vp::controls::image {
namespace {

// A file whose reads fail once a cancel is asked for, so that a Qt reader stops early.
class CancellableFile : public QFile {
 public:
  explicit CancellableFile(const CancelFlag* cancel) : cancel_(cancel) {}

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (Cancelled(cancel_)) return -1;
    return QFile::readData(data, maxSize);
  }

 private:
  const CancelFlag* cancel_;
};

void SetAllocationBound() {
  // Qt's own bound on what a reader allocates for the picture backs up our plan of the decode.
  static std::once_flag once;
  std::call_once(once, [] { QImageReader::setAllocationLimit(int(kMaxDecodeBytes >> 20)); });
}

bool SwapsSides(QImageIOHandler::Transformations t) { return t & QImageIOHandler::TransformationRotate90; }

Decoded Failure(int status, PictureFormat format) {
  Decoded d;
  d.status = status;
  d.format = format;
  return d;
}

// Reads a format Qt knows from `device`, applying the EXIF orientation, and decoding a picture
// larger than the fit size straight to that size.
Decoded ReadWithQt(QIODevice* device, PictureFormat format, const DecodeRequest& request) {
  SetAllocationBound();
  // Whatever the header makes the decoder allocate is checked before the decoder sees it.
  const DecodePlan plan = PlanDecode(format, *device, request.fitSize);
  if (plan.status != LoadOk) return Failure(plan.status, format);
  const QByteArray exif = ContainerExif(format, *device);
  QImageReader reader(device, QtFormatName(format));
  // The format is known from the file's own signature; guessing again would load every image
  // plugin the system has (and the libraries behind them) into the program.
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (stored.isValid()) {
    const int sizeStatus = CheckPictureSize(stored.width(), stored.height());
    if (sizeStatus != LoadOk) return Failure(sizeStatus, format);
  }
  // Where the reader knows no orientation of the file, the EXIF block it leaves has the say.
  const QImageIOHandler::Transformations own = reader.transformation() == QImageIOHandler::TransformationNone
                                                   ? OrientationTransformations(ExifOrientation(exif))
                                                   : QImageIOHandler::TransformationNone;
  const bool swap = SwapsSides(reader.transformation() | own);
  const QSize natural = swap ? stored.transposed() : stored;
  if (stored.isValid() && !request.fitSize.isEmpty()) {
    const QSize target = FitInside(natural, request.fitSize);
    if (target != natural) reader.setScaledSize(swap ? target.transposed() : target);
  }
  QImage image = reader.read();
  if (Cancelled(request.cancel)) return Failure(LoadCancelled, format);
  if (image.isNull()) return Failure(LoadReadError, format);
  if (own != QImageIOHandler::TransformationNone) image = Oriented(std::move(image), own);
  ConvertToSrgb(image);
  Decoded d;
  d.picture = FxPicture(std::move(image), natural.isValid() ? natural : QSize());
  d.status = LoadOk;
  d.format = format;
  return d;
}

QImage ShrinkToFit(QImage image, QSize fit) {
  if (fit.isEmpty()) return image;
  const QSize target = FitInside(image.size(), fit);
  if (target == image.size()) return image;
  return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Decoded FromRaster(RasterResult raster, PictureFormat format, const DecodeRequest& request) {
  if (raster.status != LoadOk) return Failure(raster.status, format);
  const QSize natural = raster.image.size();
  Decoded d;
  d.picture = FxPicture(ShrinkToFit(std::move(raster.image), request.fitSize), natural);
  d.status = LoadOk;
  d.format = format;
  return d;
}

// Formats read from their bytes in memory: ours, and a DIB given its file header.
Decoded DecodeBytes(const QByteArray& data, PictureFormat format, const DecodeRequest& request) {
  switch (format) {
    case PictureFormat::Pcx: return FromRaster(DecodePcx(data, request.cancel, request.fitSize), format, request);
    case PictureFormat::Tga: return FromRaster(DecodeTga(data, request.cancel, request.fitSize), format, request);
    case PictureFormat::Heif: return FromRaster(DecodeHeif(data, request.cancel, request.fitSize), format, request);
    case PictureFormat::Jxl: return FromRaster(DecodeJxl(data, request.cancel, request.fitSize), format, request);
    case PictureFormat::HeaderlessDib: {
      QByteArray file = WrapHeaderlessDib(data);
      if (file.isEmpty()) return Failure(LoadReadError, format);
      QBuffer buffer(&file);
      buffer.open(QIODevice::ReadOnly);
      Decoded d = ReadWithQt(&buffer, PictureFormat::Bmp, request);
      d.format = format;
      return d;
    }
    case PictureFormat::Metafile: {
      Metafile::Opened opened = Metafile::Open(data, request.dotsPerInch, request.cancel);
      if (opened.status != LoadOk) return Failure(opened.status, format);
      Decoded d;
      d.picture = FxPicture(std::shared_ptr<const ScalablePicture>(std::move(opened.metafile)));
      d.status = LoadOk;
      d.format = format;
      return d;
    }
    case PictureFormat::Unknown: return Failure(LoadUnknownType, format);
    default: {
      QBuffer buffer(const_cast<QByteArray*>(&data));
      buffer.open(QIODevice::ReadOnly);
      return ReadWithQt(&buffer, format, request);
    }
  }
}

}  // namespace

QSize FitInside(QSize natural, QSize fit) {
  if (natural.isEmpty() || fit.isEmpty()) return natural;
  if (natural.width() <= fit.width() && natural.height() <= fit.height()) return natural;
  const double f = std::min(double(fit.width()) / natural.width(), double(fit.height()) / natural.height());
  return QSize(std::max(1, int(std::lround(natural.width() * f))), std::max(1, int(std::lround(natural.height() * f))));
}

Decoded DecodePictureData(const QByteArray& data, const DecodeRequest& request) {
  if (data.isEmpty()) return Failure(LoadUnknownType, PictureFormat::Unknown);
  try {
    return DecodeBytes(data, SniffFormat(QByteArrayView(data).first(std::min<qsizetype>(data.size(), kSniffBytes))),
                       request);
  } catch (const std::bad_alloc&) {
    return Failure(LoadNoMemory, PictureFormat::Unknown);
  }
}

namespace {

Decoded DecodeFile(const QString& path, const DecodeRequest& request) {
  if (path.isEmpty() || !platform::PathExists(path) || platform::IsFolder(path))
    return Failure(LoadNotFound, PictureFormat::Unknown);
  CancellableFile file(request.cancel);
  // A FIFO or a device named like a picture is never waited on, nor read.
  if (!platform::OpenRegularFile(file, path)) return Failure(LoadReadError, PictureFormat::Unknown);
  const QByteArray head = file.peek(kSniffBytes);
  if (head.isEmpty()) return Failure(file.size() == 0 ? LoadUnknownType : LoadReadError, PictureFormat::Unknown);
  const PictureFormat format = SniffFormat(head);
  if (format == PictureFormat::Unknown) return Failure(LoadUnknownType, format);
  try {
    if (format == PictureFormat::Bmp) {
      const DecodePlan plan = PlanDecode(format, file, request.fitSize);
      if (plan.status != LoadOk) return Failure(plan.status, format);
      if (std::optional<Decoded> plain = ReadPlainBmp(file, request.fitSize, request.cancel)) return *plain;
    }
    // Formats Qt reads are streamed from the file, so a large photo never sits in memory whole.
    if (QtFormatName(format)) return ReadWithQt(&file, format, request);
    // Our own raster codecs read the file in pieces too, where it can be read out of order.
    if (!file.isSequential() && (format == PictureFormat::Pcx || format == PictureFormat::Tga)) {
      DeviceSource source(file, file.size());
      RasterResult raster = format == PictureFormat::Pcx ? DecodePcx(source, request.cancel, request.fitSize)
                                                         : DecodeTga(source, request.cancel, request.fitSize);
      return FromRaster(std::move(raster), format, request);
    }
    // libheif and libjxl are given the whole file, which counts against the memory bound.
    if ((format == PictureFormat::Heif || format == PictureFormat::Jxl) && file.size() > kMaxDecodeBytes)
      return Failure(LoadNoMemory, format);
    const QByteArray data = file.readAll();
    if (Cancelled(request.cancel)) return Failure(LoadCancelled, format);
    if (!file.isSequential() && data.size() != file.size()) return Failure(LoadReadError, format);
    return DecodeBytes(data, format, request);
  } catch (const std::bad_alloc&) {
    return Failure(LoadNoMemory, format);
  }
}

}  // namespace

namespace {

std::mutex beforeFileDecodeMutex;
std::function<void(const QString&)> beforeFileDecode;

void RunBeforeFileDecode(const QString& path) {
  std::function<void(const QString&)> hook;
  {
    std::lock_guard lock(beforeFileDecodeMutex);
    hook = beforeFileDecode;
  }
  if (hook) hook(path);
}

}  // namespace

void SetBeforeFileDecode(std::function<void(const QString& path)> hook) {
  std::lock_guard lock(beforeFileDecodeMutex);
  beforeFileDecode = std::move(hook);
}

Decoded DecodePictureFile(const QString& path, const DecodeRequest& request) {
  RunBeforeFileDecode(path);
  Decoded d = DecodeFile(path, request);
  // Whatever failed after a cancel was asked for failed because of it.
  if (d.status != LoadOk && Cancelled(request.cancel)) d = Failure(LoadCancelled, d.format);
  return d;
}

}  // namespace vp::controls::image
