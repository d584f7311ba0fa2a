#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QRect>
#include <QStringList>
#include <initializer_list>

#include "ImageWriters.h"

namespace vp::test::image {

// A small picture with distinct colours in every corner and a gradient between, so that a
// flipped, mirrored or shifted decode shows.
QImage Pattern(int width, int height, bool withAlpha = false);
// The same reduced to `colours` palette entries (Format_Indexed8).
QImage PalettePattern(int width, int height, int colours);

// The PCX and TGA writers are shared with the demo generator.
using tools::PcxLayout;
using tools::TgaLayout;
using tools::WritePcx;
using tools::WriteTga;
using tools::MetafileWriter;

// The largest difference of any colour channel between two pictures of the same size, after
// both are put on black; 256 when the sizes differ.
int MaxChannelDifference(const QImage& a, const QImage& b);
// The mean absolute difference per channel (0..255) after both are put on black; 256 when the
// sizes differ. With `ignoreAlpha` the colour channels are compared as stored.
double MeanChannelDifference(const QImage& a, const QImage& b, bool ignoreAlpha = false);

// `image` written by Qt's writer of `format`.
QByteArray EncodeWithQt(const QImage& image, const char* format, int quality = -1);
// Writes `bytes` as file `name` of `folder`; gives its path.
QString WriteFileIn(const QString& folder, const QString& name, const QByteArray& bytes);

// Runs ImageMagick's convert (the real one, by full path) with `arguments`; true on success.
bool Convert(const QStringList& arguments);
bool HaveConvert();

}  // namespace vp::test::image
