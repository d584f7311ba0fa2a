// Any bytes: a metafile is refused, or opened and played at a small size, never a fault.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "media/image/Metafile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Text needs fonts, and fonts a GUI application; no display is needed for that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::controls::image;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const Metafile::Opened opened = Metafile::Open(bytes, 96);
  if ((opened.status == LoadOk) != bool(opened.metafile)) std::abort();
  if (opened.metafile) (void)opened.metafile->Render(QSize(64, 48));
  return 0;
}
