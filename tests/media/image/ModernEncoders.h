#pragma once
#include <QByteArray>
#include <QImage>

namespace vp::test::image {

// Small pictures in today's formats, made by the Debian encoder libraries when the test runs.
struct ModernLook {
  int orientation = 1;  // EXIF numbering: 6 = turn a quarter clockwise to show
  QByteArray icc;       // embedded profile, or none
  bool p3Colours = false;  // a HEIF colour box naming Display P3 (when `icc` is empty)
};

enum class HeifCodec { Hevc, Av1 };

// HEIC (HEVC) or AVIF (AV1) at high quality; empty when the encoder is missing.
QByteArray EncodeHeif(const QImage& picture, HeifCodec codec, const ModernLook& look = {});
// JPEG XL, lossless; empty on failure.
QByteArray EncodeJxl(const QImage& picture, const ModernLook& look = {});

// A JPEG XL code stream whose header gives this size, and nothing after it.
QByteArray JxlHeaderOnly(int width, int height);

// `file` with the size in every "ispe" box (the grid's and its tiles') set to width x height.
QByteArray WithIspe(QByteArray file, int width, int height);

// `file` (a HEIF whose picture is a grid of tiles) with the size the grid declares set to
// width x height, its "ispe" boxes left as they are.
QByteArray WithGridSize(QByteArray file, int width, int height);

}  // namespace vp::test::image
