#include "HeifCodec.h"

#include <libheif/heif.h>

#include <QColorSpace>
#include <QPointF>
#include <algorithm>
#include <memory>

#include "ColourSpace.h"
#include "DecodeBudget.h"
#include "HeifGrid.h"

namespace vp::controls::image {
namespace {

constexpr const char* kBrands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs",
                                   "mif1", "msf1", "avif", "avis", "miaf"};

bool IsHeifBrand(QByteArrayView brand) {
  for (const char* b : kBrands)
    if (brand == QByteArrayView(b, 4)) return true;
  return false;
}

struct ContextFree {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleFree {
  void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

int StatusOf(const heif_error& e) {
  if (e.code == heif_error_Memory_allocation_error || e.subcode == heif_suberror_Security_limit_exceeded)
    return LoadNoMemory;
  if (e.code == heif_error_Unsupported_filetype || e.subcode == heif_suberror_Unsupported_codec)
    return LoadUnknownType;
  return LoadReadError;
}

// The colour space a colour box without a profile names, where it is not plain sRGB.
QColorSpace NclxSpace(const heif_image_handle* handle) {
  heif_color_profile_nclx* nclx = nullptr;
  const heif_error e = heif_image_handle_get_nclx_color_profile(handle, &nclx);
  // Ours to free even when it comes with an error.
  std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx*)> owned(nclx, heif_nclx_color_profile_free);
  if (e.code != heif_error_Ok || !nclx) return {};
  const int primaries = nclx->color_primaries;
  if (primaries == heif_color_primaries_ITU_R_BT_709_5 || primaries == heif_color_primaries_unspecified) return {};
  QColorSpace::TransferFunction transfer = QColorSpace::TransferFunction::SRgb;
  float gamma = 0;
  switch (nclx->transfer_characteristics) {
    case heif_transfer_characteristic_linear: transfer = QColorSpace::TransferFunction::Linear; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M: transfer = QColorSpace::TransferFunction::Gamma, gamma = 2.2f; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G: transfer = QColorSpace::TransferFunction::Gamma, gamma = 2.8f; break;
    default: break;  // sRGB and the video curves close to it
  }
  return QColorSpace(QPointF(nclx->color_primary_white_x, nclx->color_primary_white_y),
                     QPointF(nclx->color_primary_red_x, nclx->color_primary_red_y),
                     QPointF(nclx->color_primary_green_x, nclx->color_primary_green_y),
                     QPointF(nclx->color_primary_blue_x, nclx->color_primary_blue_y), transfer, gamma);
}

void TagColourSpace(QImage& image, const heif_image_handle* handle) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
    QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
    if (!icc.isEmpty() && heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
      TagWithProfile(image, icc);
    return;
  }
  const QColorSpace space = NclxSpace(handle);
  if (space.isValid()) image.setColorSpace(space);
}

RasterResult Failed(int status) {
  RasterResult r;
  r.status = status;
  return r;
}

// Tiles are at most this wide (a phone's are 512): the decoder may always take pictures of sides
// up to it, whatever their planned size (a grid so declared holds well under the memory bound).
constexpr int kSmallestSideLimit = 4096;

// The bytes the decode holds besides the picture it gives: the decoded planes at full
// resolution, at up to two bytes a sample.
int64_t DecoderBytes(const heif_image_handle* handle, int width, int height) {
  const int bits = std::max(heif_image_handle_get_luma_bits_per_pixel(handle), 8);
  const int64_t planes = heif_image_handle_has_alpha_channel(handle) ? 4 : 3;
  return int64_t(width) * height * planes * ((bits + 7) / 8);
}

}  // namespace

bool LooksLikeHeif(QByteArrayView head) {
  if (head.size() < 16 || head.sliced(4, 4) != QByteArrayView("ftyp")) return false;
  const int64_t box = (int64_t(uint8_t(head[0])) << 24) | (uint8_t(head[1]) << 16) | (uint8_t(head[2]) << 8) | uint8_t(head[3]);
  if (IsHeifBrand(head.sliced(8, 4))) return true;
  // The compatible brands, as far as the head holds them.
  for (qsizetype at = 16; at + 4 <= std::min<int64_t>(box, head.size()); at += 4)
    if (IsHeifBrand(head.sliced(at, 4))) return true;
  return false;
}

RasterResult DecodeHeif(QByteArrayView data, const CancelFlag* cancel, QSize fit) {
  std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context) return Failed(LoadNoMemory);
  heif_error e = heif_context_read_from_memory_without_copy(context.get(), data.data(), size_t(data.size()), nullptr);
  if (e.code != heif_error_Ok) return Failed(StatusOf(e));
  heif_image_handle* raw = nullptr;
  e = heif_context_get_primary_image_handle(context.get(), &raw);
  if (e.code != heif_error_Ok) return Failed(StatusOf(e));
  std::unique_ptr<heif_image_handle, HandleFree> handle(raw);

  // The size as shown, after the file's own turns; a grid of tiles is put together at the size
  // the grid itself declares, whatever that says, so the larger of the two is planned.
  const int width = heif_image_handle_get_width(handle.get()), height = heif_image_handle_get_height(handle.get());
  const QSize grid = HeifGridSize(data);
  const QSize planned(std::max(width, grid.width()), std::max(height, grid.height()));
  if (const int s = CheckPictureSize(width, height); s != LoadOk) return Failed(s);
  if (const int s = CheckPictureSize(planned.width(), planned.height()); s != LoadOk) return Failed(s);
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
  const QImage::Format format = alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888;
  const int64_t peak = PeakDecodeBytes(planned, format, fit,
                                       data.size() + DecoderBytes(handle.get(), planned.width(), planned.height()));
  if (const int s = CheckDecodeBytes(peak); s != LoadOk) return Failed(s);
  if (Cancelled(cancel)) return Failed(LoadCancelled);
  // And the decoder is held to the planned sides should the grid not have been read (libheif
  // holds both sides to one limit, the longer, and refuses a side that reaches it), and to no
  // less than what the tiles of a phone's small picture take.
  heif_context_set_maximum_image_size_limit(context.get(),
                                            std::max({planned.width(), planned.height(), kSmallestSideLimit}) + 1);

  std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) return Failed(LoadNoMemory);
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  e = heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
  if (e.code != heif_error_Ok || !decoded) return Failed(StatusOf(e));
  if (Cancelled(cancel)) {
    heif_image_release(decoded);
    return Failed(LoadCancelled);
  }
  int stride = 0;
  const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  const int w = heif_image_get_width(decoded, heif_channel_interleaved);
  const int h = heif_image_get_height(decoded, heif_channel_interleaved);
  if (!pixels || w <= 0 || h <= 0 || stride < w * 4) {
    heif_image_release(decoded);
    return Failed(LoadReadError);
  }
  // The picture keeps libheif's pixels and lets them go with it.
  RasterResult r;
  r.image = QImage(pixels, w, h, stride, format, [](void* image) { heif_image_release(static_cast<heif_image*>(image)); },
                   decoded);
  TagColourSpace(r.image, handle.get());
  ConvertToSrgb(r.image);
  r.status = r.image.isNull() ? LoadNoMemory : LoadOk;
  return r;
}

}  // namespace vp::controls::image
