#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <initializer_list>

// Writers of the picture formats Qt cannot write, in the layouts the tests and the demo need.
namespace vp::tools {

struct PcxLayout {
  int bitsPerPlane = 8;
  int planes = 1;
  bool runLength = true;
  int version = 5;
  bool runsCrossLines = false;  // one run coding the whole picture, across line ends
};
// Writes `picture` (indexed for up to 8 bits, RGB/ARGB for 3 or 4 planes) as PCX.
QByteArray WritePcx(const QImage& picture, const PcxLayout& layout);

struct TgaLayout {
  int type = 2;         // 1, 2, 3 uncompressed; 9, 10, 11 run-length coded
  int depth = 24;       // bits per pixel (index size for colour-mapped pictures)
  int mapBits = 24;     // colour-map entry size
  int mapFirst = 0;     // index of the first colour-map entry
  int alphaBits = 0;
  bool topToBottom = false;
  bool rightToLeft = false;
  bool footer = false;
  int idLength = 0;
};
// Writes `picture` as TGA in the given layout (colour-mapped layouts need an indexed picture).
QByteArray WriteTga(const QImage& picture, const TgaLayout& layout);

// Builds a Windows metafile record by record (parameters as 16-bit words, in file order).
class MetafileWriter {
 public:
  MetafileWriter& Record(int function, std::initializer_list<int> words);
  MetafileWriter& Record(int function, const QByteArray& parameters);
  // With a placeable header giving `frame` (logical units) at `unitsPerInch`, or without one.
  QByteArray Placeable(QRect frame, int unitsPerInch) const;
  QByteArray Plain() const;

 private:
  QByteArray records_;
  int objects_ = 0;
};

}  // namespace vp::tools
