#pragma once
#include <QByteArrayView>

namespace vp::controls::image {

// Picture formats, told apart by their content (the file name's extension is not consulted).
enum class PictureFormat { Unknown, Bmp, HeaderlessDib, Gif, Jpeg, Png, Tiff, Pcx, Tga, Metafile, Webp, Heif, Jxl };

// Bytes of the start of a file that SniffFormat needs to see.
inline constexpr int kSniffBytes = 128;

// The format of a file that starts with `head` (at most kSniffBytes of it).
PictureFormat SniffFormat(QByteArrayView head);

// The Qt image format name of a format Qt reads, or nullptr for the ones we decode ourselves.
const char* QtFormatName(PictureFormat format);

}  // namespace vp::controls::image
