// Any bytes, whatever format they look like: the loader gives a picture or a failure status,
// never a fault (Qt's own readers included, as the control uses them).
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "media/image/PictureDecoder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  DecodeRequest request;
  request.fitSize = QSize(64, 64);
  const Decoded d = DecodePictureData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), request);
  const int s = d.status;
  if (s != 0 && s != -2 && s != -6 && s != -7) std::abort();
  if ((s == 0) == d.picture.isNull()) std::abort();
  if (s == 0) (void)d.picture.render(QSize(32, 32));
  return 0;
}
