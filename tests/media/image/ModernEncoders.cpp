/*
 * Makes HEIF and JPEG XL test files in memory, and forges size fields to exercise a decoder's
 * limits. The two encoders reduce the picture to 8-bit RGB, so alpha is lost, then attach the
 * requested orientation and colour description and collect the library's output in a byte array.
 * The forging functions work on bytes alone: one packs a bare JPEG XL header, the others overwrite
 * sizes inside a finished HEIF without changing its length. An empty result reports failure in the
 * encoders and a missing or unsuitable field in the HEIF patchers.
 */
#include "ModernEncoders.h"

#include <jxl/encode.h>
#include <libheif/heif.h>

#include <memory>
#include <vector>

namespace vp::test::image {
namespace {

// libheif's write callback: `out` is the pointer handed to heif_context_write, and appending keeps
// the result whole even if the data comes in several pieces.
heif_error AppendTo(heif_context*, const void* data, size_t size, void* out) {
  static_cast<QByteArray*>(out)->append(static_cast<const char*>(data), qsizetype(size));
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Stores the highest byte first, as HEIF boxes do: 20000 becomes 00 00 4E 20. The caller makes
// sure that four bytes exist at `at`.
void PutBig(QByteArray& b, qsizetype at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (24 - 8 * i));
}

}  // namespace

QByteArray EncodeHeif(const QImage& picture, HeifCodec codec, const ModernLook& look) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_encoder* encoder = nullptr;
  if (heif_context_get_encoder_for_format(context.get(), codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1,
                                          &encoder).code != heif_error_Ok)
    return {};
  // Declared after the context, so the encoder is released before it on every return path.
  std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> ownedEncoder(encoder, heif_encoder_release);
  heif_encoder_set_lossy_quality(encoder, 95);
  // Full chroma resolution keeps colours from being averaged across the edges between blocks.
  heif_encoder_set_parameter(encoder, "chroma", "444");
  heif_image* image = nullptr;
  if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code !=
      heif_error_Ok)
    return {};
  std::unique_ptr<heif_image, void (*)(const heif_image*)> ownedImage(image, heif_image_release);
  heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  // Both sides may pad their rows, and differently, so each row is copied from its own start and
  // only its width * 3 bytes of pixels.
  for (int y = 0; y < rgb.height(); ++y) memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width() * 3));
  std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx*)> nclx(heif_nclx_color_profile_alloc(),
                                                                                    heif_nclx_color_profile_free);
  // An ICC profile takes precedence over `p3Colours`; with neither, the image gets no colour
  // description here.
  if (!look.icc.isEmpty()) {
    heif_image_set_raw_color_profile(image, "prof", look.icc.constData(), size_t(look.icc.size()));
  } else if (look.p3Colours) {
    heif_nclx_color_profile_set_color_primaries(nclx.get(), heif_color_primaries_SMPTE_EG_432_1);
    heif_nclx_color_profile_set_transfer_characteristics(nclx.get(), heif_transfer_characteristic_IEC_61966_2_1);
    heif_nclx_color_profile_set_matrix_coefficients(nclx.get(), heif_matrix_coefficients_ITU_R_BT_601_6);
    nclx->full_range_flag = 1;
    heif_image_set_nclx_color_profile(image, nclx.get());
  }
  std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(heif_encoding_options_alloc(),
                                                                                   heif_encoding_options_free);
  // The pixels are encoded as stored; the file only carries the instruction to turn them.
  options->image_orientation = heif_orientation(look.orientation);
  // The options hold a plain pointer to the profile, which stays valid because `nclx` is declared
  // earlier and destroyed later.
  if (look.p3Colours && look.icc.isEmpty()) options->output_nclx_profile = nclx.get();
  if (heif_context_encode_image(context.get(), image, encoder, options.get(), nullptr).code != heif_error_Ok) return {};
  QByteArray out;
  heif_writer writer{1, AppendTo};
  if (heif_context_write(context.get(), &writer, &out).code != heif_error_Ok) return {};
  return out;
}

QByteArray EncodeJxl(const QImage& picture, const ModernLook& look) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  std::unique_ptr<JxlEncoder, void (*)(JxlEncoder*)> encoder(JxlEncoderCreate(nullptr), JxlEncoderDestroy);
  JxlEncoder* e = encoder.get();
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = uint32_t(rgb.width());
  info.ysize = uint32_t(rgb.height());
  info.bits_per_sample = 8;
  info.num_color_channels = 3;
  // Lossless coding needs the original colour space kept; otherwise libjxl converts the pixels to
  // its internal one.
  info.uses_original_profile = JXL_TRUE;
  info.orientation = JxlOrientation(look.orientation);
  if (JxlEncoderSetBasicInfo(e, &info) != JXL_ENC_SUCCESS) return {};
  if (!look.icc.isEmpty()) {
    if (JxlEncoderSetICCProfile(e, reinterpret_cast<const uint8_t*>(look.icc.constData()), size_t(look.icc.size())) !=
        JXL_ENC_SUCCESS)
      return {};
  } else {
    JxlColorEncoding srgb;
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    JxlEncoderSetColorEncoding(e, &srgb);
  }
  JxlEncoderFrameSettings* frame = JxlEncoderFrameSettingsCreate(e, nullptr);
  JxlEncoderSetFrameLossless(frame, JXL_TRUE);
  std::vector<uint8_t> pixels;
  // QImage pads RGB888 rows to four bytes, while the alignment of 0 below promises packed rows. At
  // a width of 33, a row of 100 bytes gives 99 here.
  for (int y = 0; y < rgb.height(); ++y) pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
  const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  if (JxlEncoderAddImageFrame(frame, &format, pixels.data(), pixels.size()) != JXL_ENC_SUCCESS) return {};
  // Tells the encoder that no more frames follow; without it the loop below could not reach the
  // end of the stream.
  JxlEncoderCloseInput(e);
  QByteArray out(4096, '\0');
  uint8_t* next = reinterpret_cast<uint8_t*>(out.data());
  size_t avail = size_t(out.size());
  for (;;) {
    const JxlEncoderStatus s = JxlEncoderProcessOutput(e, &next, &avail);
    if (s == JXL_ENC_SUCCESS) break;
    if (s != JXL_ENC_NEED_MORE_OUTPUT) return {};
    // Growing the array may move it, so the write position is kept as an offset and turned back
    // into a pointer afterwards. When the first 4096 bytes are full, the size becomes 8192 with
    // 4096 available.
    const qsizetype used = next - reinterpret_cast<uint8_t*>(out.data());
    out.resize(out.size() * 2);
    next = reinterpret_cast<uint8_t*>(out.data()) + used;
    avail = size_t(out.size() - used);
  }
  // Cuts off the unused tail of the last doubling.
  out.resize(next - reinterpret_cast<uint8_t*>(out.data()));
  return out;
}

QByteArray JxlHeaderOnly(int width, int height) {
  // Bits go in from the lowest of each byte on.
  QByteArray out("\xFF\x0A", 2);
  uint64_t bits = 0;
  int count = 0;
  // Fields are packed upwards from bit 0 without masking, so each value must fit its width: sizes
  // run from 1 to 262144, stored less one in 18 bits.
  const auto put = [&](uint64_t value, int n) {
    bits |= value << count;
    count += n;
  };
  put(0, 1);                      // not a multiple of 8
  put(2, 2), put(height - 1, 18);  // height: 1 + 18 bits
  put(0, 3);                      // no ratio: the width follows
  put(2, 2), put(width - 1, 18);
  put(1, 1);                      // default metadata
  // The fields add up to 45 bits, which go out as six bytes with the top three bits of the last
  // one zero.
  for (int i = 0; i < count; i += 8) out.append(char((bits >> i) & 0xFF));
  return out + QByteArray(64, '\0');
}

QByteArray WithIspe(QByteArray file, int width, int height) {
  qsizetype at = file.indexOf("ispe");
  if (at < 0) return {};
  // `at` points at the box type: four bytes of type and four of version and flags precede the
  // width, and the height follows it. The bound keeps both writes inside the file.
  for (; at >= 0 && at + 16 <= file.size(); at = file.indexOf("ispe", at + 4)) {
    PutBig(file, at + 8, uint32_t(width));
    PutBig(file, at + 12, uint32_t(height));
  }
  return file;
}

QByteArray WithGridSize(QByteArray file, int width, int height) {
  // libheif writes the grid into "idat": version, flags (0: 16-bit sizes), rows - 1, columns - 1,
  // output width, output height.
  const qsizetype at = file.indexOf("idat");
  // Wider size fields, marked by nonzero flags, are refused because the writes below fill 16 bits
  // each: 30000 is stored as 75 30.
  if (at < 0 || at + 12 > file.size() || file[at + 5] != 0) return {};
  file[at + 8] = char(width >> 8), file[at + 9] = char(width);
  file[at + 10] = char(height >> 8), file[at + 11] = char(height);
  return file;
}

}  // namespace vp::test::image
