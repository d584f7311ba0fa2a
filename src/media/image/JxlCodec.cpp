/*
 * Decodes the first frame of a JPEG XL file by driving libjxl's event loop. JxlRead feeds the data
 * in pieces and answers the decoder's events in turn: the basic info fixes the size, format and
 * memory plan, the colour event yields the profile, and the buffer request allocates the picture
 * that libjxl then writes into directly. Finish tags that picture with the profile and converts it
 * to sRGB. The size must be planned before the buffer is made, since SetBuffer uses what Plan
 * stored.
 */
#include "JxlCodec.h"

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <memory>

#include "ColourSpace.h"
#include "DecodeBudget.h"

namespace vp::controls::image {
namespace {

constexpr qsizetype kPiece = qsizetype(1) << 20;

struct DecoderFree {
  void operator()(JxlDecoder* d) const { JxlDecoderDestroy(d); }
};
struct RunnerFree {
  void operator()(void* r) const { JxlThreadParallelRunnerDestroy(r); }
};

RasterResult Failed(int status) {
  RasterResult r;
  r.status = status;
  return r;
}

// The decoder keeps the frame in floating point, a sample of four bytes for each channel.
int64_t DecoderBytes(const JxlBasicInfo& info) {
  // Widened to 64 bits before multiplying: 4000 x 3000 with three colours and alpha comes to
  // 192,000,000 bytes.
  return int64_t(info.xsize) * info.ysize * (info.num_color_channels + (info.alpha_bits ? 1 : 0)) * 4;
}

QByteArray DataProfile(const JxlDecoder* decoder) {
  size_t size = 0;
  // TARGET_DATA asks for the profile of the pixels as they are delivered, which need not be the
  // file's original one. A failure gives an empty profile and does not stop the decode.
  if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS || size == 0)
    return {};
  QByteArray icc(qsizetype(size), Qt::Uninitialized);
  if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                     reinterpret_cast<uint8_t*>(icc.data()), size) != JXL_DEC_SUCCESS)
    return {};
  return icc;
}

class JxlRead {
 public:
  JxlRead(QByteArrayView data, const CancelFlag* cancel, QSize fit) : data_(data), cancel_(cancel), fit_(fit) {}

  RasterResult Run() {
    std::unique_ptr<JxlDecoder, DecoderFree> decoder(JxlDecoderCreate(nullptr));
    if (!decoder) return Failed(LoadNoMemory);
    JxlDecoder* d = decoder.get();
    std::unique_ptr<void, RunnerFree> runner(
        JxlThreadParallelRunnerCreate(nullptr, std::min<size_t>(JxlThreadParallelRunnerDefaultNumWorkerThreads(), 2)));
    // Without a runner the decoder still works, on the calling thread alone.
    if (runner) JxlDecoderSetParallelRunner(d, JxlThreadParallelRunner, runner.get());
    if (JxlDecoderSubscribeEvents(d, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS)
      return Failed(LoadReadError);
    Feed(d, 0);
    for (;;) {
      if (Cancelled(cancel_)) return Failed(LoadCancelled);
      switch (JxlDecoderProcessInput(d)) {
        case JXL_DEC_NEED_MORE_INPUT:
          if (fedTo_ == data_.size()) return Failed(LoadReadError);  // the file is cut short
          // ReleaseInput tells how many bytes were left unread, and these must be given again. If
          // 100 of the first 1,048,576 remain, the next piece starts at 1,048,476 and ends at
          // 2,097,152 or at the end of the file.
          Feed(d, fedTo_ - qsizetype(JxlDecoderReleaseInput(d)));
          break;
        case JXL_DEC_BASIC_INFO:
          if (const int s = Plan(d); s != LoadOk) return Failed(s);
          break;
        case JXL_DEC_COLOR_ENCODING: icc_ = DataProfile(d); break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
          if (const int s = SetBuffer(d); s != LoadOk) return Failed(s);
          break;
        case JXL_DEC_FULL_IMAGE:
        // Returning at the first full image leaves the later frames of an animation undecoded.
        case JXL_DEC_SUCCESS: return Finish();
        default: return Failed(LoadReadError);
      }
    }
  }

 private:
  // Gives the decoder the bytes from `from` up to one piece beyond what it was given before.
  void Feed(JxlDecoder* d, qsizetype from) {
    fedTo_ = std::min(data_.size(), std::max(fedTo_, from) + kPiece);
    JxlDecoderSetInput(d, reinterpret_cast<const uint8_t*>(data_.data()) + from, size_t(fedTo_ - from));
    // Tells libjxl that nothing follows, so it does not wait for more.
    if (fedTo_ == data_.size()) JxlDecoderCloseInput(d);
  }

  int Plan(JxlDecoder* d) {
    JxlBasicInfo info;
    if (JxlDecoderGetBasicInfo(d, &info) != JXL_DEC_SUCCESS) return LoadReadError;
    // Orientations from transpose on exchange the sides: a reported 400 x 300 is planned as 300 x
    // 400. The cap keeps the unsigned sides within an int.
    const bool swap = info.orientation >= JXL_ORIENT_TRANSPOSE;
    size_ = swap ? QSize(int(std::min<uint32_t>(info.ysize, 1u << 30)), int(std::min<uint32_t>(info.xsize, 1u << 30)))
                 : QSize(int(std::min<uint32_t>(info.xsize, 1u << 30)), int(std::min<uint32_t>(info.ysize, 1u << 30)));
    if (const int s = CheckPictureSize(info.xsize, info.ysize); s != LoadOk) return s;
    alpha_ = info.alpha_bits > 0;
    return CheckDecodeBytes(PeakDecodeBytes(size_, Format(), fit_, data_.size() + DecoderBytes(info)));
  }

  QImage::Format Format() const { return alpha_ ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888; }

  int SetBuffer(JxlDecoder* d) {
    const JxlPixelFormat pixels{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    size_t bytes = 0;
    if (JxlDecoderImageOutBufferSize(d, &pixels, &bytes) != JXL_DEC_SUCCESS) return LoadReadError;
    image_ = QImage(size_, Format());
    if (image_.isNull()) return LoadNoMemory;
    // libjxl writes rows without padding, so QImage's layout must match to the byte before its
    // memory is handed over; otherwise rows would be skewed or run past the end.
    if (size_t(image_.sizeInBytes()) != bytes || image_.bytesPerLine() != size_.width() * 4) return LoadReadError;
    if (JxlDecoderSetImageOutBuffer(d, &pixels, image_.bits(), bytes) != JXL_DEC_SUCCESS) return LoadReadError;
    return LoadOk;
  }

  RasterResult Finish() {
    // The stream can end without a picture buffer having been asked for.
    if (image_.isNull()) return Failed(LoadReadError);
    RasterResult r;
    r.image = std::move(image_);
    TagWithProfile(r.image, icc_);
    ConvertToSrgb(r.image);
    r.status = LoadOk;
    return r;
  }

  QByteArrayView data_;
  const CancelFlag* cancel_;
  QSize fit_;
  qsizetype fedTo_ = 0;
  QSize size_;
  bool alpha_ = false;
  QByteArray icc_;
  QImage image_;
};

}  // namespace

bool LooksLikeJxl(QByteArrayView head) {
  // The lengths are explicit because the container signature starts with zero bytes, where a plain
  // C string would end.
  return head.startsWith(QByteArrayView("\xFF\x0A", 2)) ||
         head.startsWith(QByteArrayView("\0\0\0\x0CJXL \r\n\x87\n", 12));
}

RasterResult DecodeJxl(QByteArrayView data, const CancelFlag* cancel, QSize fit) {
  // A reader serves one decode. It only views `data`, which has to stay alive until Run returns.
  return JxlRead(data, cancel, fit).Run();
}

}  // namespace vp::controls::image
