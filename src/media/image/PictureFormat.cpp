/*
 * Tells a picture's format from its first bytes and gives the name under which Qt reads it. The
 * checks run in a fixed order and the first match wins: exact signatures, then the container
 * formats, then headers that are merely plausible.
 */
#include "PictureFormat.h"

#include "DibFile.h"
#include "HeifCodec.h"
#include "JxlCodec.h"
#include "Metafile.h"
#include "PcxCodec.h"
#include "TgaCodec.h"

namespace vp::controls::image {
namespace {

struct Signature {
  QByteArrayView magic;
  PictureFormat format;
};

// The two TIFF entries give their length because a view made from a plain literal ends at its
// first zero byte, which would leave "MM" alone to match.
const Signature kSignatures[] = {
    {"GIF87a", PictureFormat::Gif},         {"GIF89a", PictureFormat::Gif},
    {"\xFF\xD8\xFF", PictureFormat::Jpeg},  {"\x89PNG\r\n\x1A\n", PictureFormat::Png},
    {QByteArrayView("II*\0", 4), PictureFormat::Tiff}, {QByteArrayView("MM\0*", 4), PictureFormat::Tiff},
    {"BM", PictureFormat::Bmp},
};

}  // namespace

PictureFormat SniffFormat(QByteArrayView head) {
  for (const Signature& s : kSignatures)
    if (head.startsWith(s.magic)) return s.format;
  // The size test comes first because sliced(8, 4) needs 12 bytes; bytes 4 to 7, between the two
  // tags, are not compared.
  if (head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == QByteArrayView("WEBP"))
    return PictureFormat::Webp;
  if (LooksLikeHeif(head)) return PictureFormat::Heif;
  if (LooksLikeJxl(head)) return PictureFormat::Jxl;
  // Formats without a signature of their own, the most tightly checked first.
  if (LooksLikeMetafile(head)) return PictureFormat::Metafile;
  if (LooksLikePcx(head)) return PictureFormat::Pcx;
  if (LooksLikeHeaderlessDib(head)) return PictureFormat::HeaderlessDib;
  if (LooksLikeTga(head)) return PictureFormat::Tga;
  return PictureFormat::Unknown;
}

const char* QtFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Png: return "png";
    case PictureFormat::Tiff: return "tiff";
    case PictureFormat::Webp: return "webp";
    default: return nullptr;
  }
}

}  // namespace vp::controls::image
