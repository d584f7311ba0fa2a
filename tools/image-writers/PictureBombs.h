#pragma once
#include <QByteArray>

// Small picture files whose headers ask the decoder for far more than they hold: what a
// hostile or broken file may do. Shared by the decoder tests and the decode benchmark.
namespace vp::tools {

// A GIF whose logical screen is width x height, holding one frame of a single pixel.
QByteArray GifWithScreen(int width, int height);
// A progressive JPEG of 16x16 pixels whose frame header claims width x height.
QByteArray ProgressiveJpegClaiming(int width, int height);
// A one-strip RGB TIFF of width x height, PackBits coded, whose strip holds a few bytes.
QByteArray PackBitsTiffClaiming(int width, int height);
// The headers (and palette) of a bottom-up BMP of width x height at `bits` per pixel, without
// its pixels.
QByteArray BmpHeaders(int width, int height, int bits);
// A baseline JPEG with `count` empty comment markers after its start.
QByteArray JpegWithComments(int count);
// A placeable metafile ten inches square holding one filled polygon of `points` points spread
// at random over the whole picture, outlined by a pen `penWidth` hundredths of an inch wide.
QByteArray CrissCrossPolygonMetafile(int points, int penWidth);

}  // namespace vp::tools
