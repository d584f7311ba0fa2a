#include "WmfWriter.h"

#include <QColor>
#include <QPoint>
#include <QVector>
#include <algorithm>
#include <array>

#include "ByteWriter.h"

namespace vp::demo {
namespace {

// Record functions of the metafile format.
enum : uint16_t {
  kSetBkMode = 0x0102,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC,
  kRectangle = 0x041B,
  kEllipse = 0x0418,
  kPolygon = 0x0324,
  kEof = 0x0000,
};

constexpr int kWidth = 1600, kHeight = 1200;  // logical units

class Metafile {
 public:
  void Record(uint16_t function, const QVector<int16_t>& params) {
    const uint32_t words = 3 + uint32_t(params.size());
    body_.U32(words);
    body_.U16(function);
    for (int16_t p : params) body_.I16(p);
    maxRecord_ = std::max(maxRecord_, words);
  }
  void Colour(uint16_t function, uint16_t style, QVector<int16_t> before, QColor c, QVector<int16_t> after) {
    QVector<int16_t> params{int16_t(style)};
    params += before;
    const uint32_t ref = uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
    params << int16_t(ref & 0xFFFF) << int16_t(ref >> 16);
    params += after;
    Record(function, params);
  }
  // One brush and one pen at a time, each replaced by a new one for every change. A player puts
  // a new object into the lowest free slot of its object table; the selection names that slot.
  void Brush(QColor c) {
    Delete(brushSlot_);
    Colour(kCreateBrush, 0, {}, c, {0});
    Select(brushSlot_ = TakeSlot());
  }
  void Pen(QColor c, int width) {
    Delete(penSlot_);
    Colour(kCreatePen, width > 0 ? 0 : 5, {int16_t(width), 0}, c, {});  // style 5: no line
    Select(penSlot_ = TakeSlot());
  }
  void Rect(int l, int t, int r, int b) { Record(kRectangle, {int16_t(b), int16_t(r), int16_t(t), int16_t(l)}); }
  void Ellipse(int l, int t, int r, int b) { Record(kEllipse, {int16_t(b), int16_t(r), int16_t(t), int16_t(l)}); }
  void Polygon(const QVector<QPoint>& pts) {
    QVector<int16_t> params{int16_t(pts.size())};
    for (const QPoint& p : pts) params << int16_t(p.x()) << int16_t(p.y());
    Record(kPolygon, params);
  }

  void Delete(int slot) {
    if (slot < 0) return;
    Record(kDeleteObject, {int16_t(slot)});
    used_[size_t(slot)] = false;
  }
  void Select(int slot) { Record(kSelectObject, {int16_t(slot)}); }
  int TakeSlot() {
    const auto free = std::find(used_.begin(), used_.end(), false);
    *free = true;
    return int(free - used_.begin());
  }

  QByteArray Finish() {
    Record(kEof, {});
    const QByteArray records = body_.Take();
    ByteWriter out;
    // Placeable header: the picture is 1600 x 1200 units at 1440 units per inch.
    const QVector<uint16_t> header{0xCDD7, 0x9AC6, 0, 0, 0, uint16_t(kWidth), uint16_t(kHeight), 1440, 0, 0};
    uint16_t checksum = 0;
    for (uint16_t w : header) {
      out.U16(w);
      checksum ^= w;
    }
    out.U16(checksum);
    out.U16(1);       // a metafile on disk
    out.U16(9);       // header words
    out.U16(0x0300);  // version
    out.U32(uint32_t(9 + records.size() / 2));
    out.U16(uint16_t(used_.size()));  // objects
    out.U32(maxRecord_);
    out.U16(0);
    out.Raw(records);
    return out.Take();
  }

 private:
  ByteWriter body_;
  uint32_t maxRecord_ = 0;
  std::array<bool, 2> used_{};  // the object table: a brush and a pen
  int brushSlot_ = -1, penSlot_ = -1;
};

}  // namespace

QByteArray WriteDemoMetafile() {
  Metafile m;
  m.Record(kSetWindowOrg, {0, 0});
  m.Record(kSetWindowExt, {int16_t(kHeight), int16_t(kWidth)});
  m.Record(kSetBkMode, {1});
  m.Pen(Qt::black, 0);

  // Sky in bands from deep blue to orange.
  const int bands = 12, horizon = 720;
  for (int i = 0; i < bands; ++i) {
    const double t = double(i) / (bands - 1);
    m.Brush(QColor(int(30 + 220 * t), int(40 + 110 * t), int(120 - 60 * t)));
    m.Rect(0, horizon * i / bands, kWidth, horizon * (i + 1) / bands + 1);
  }
  m.Brush(QColor(255, 220, 120));
  m.Ellipse(1040, 420, 1240, 620);
  m.Brush(QColor(70, 50, 90));
  m.Polygon({{0, 720}, {0, 560}, {260, 430}, {520, 600}, {760, 470}, {1100, 640}, {1380, 500}, {1600, 590}, {1600, 720}});
  m.Brush(QColor(40, 70, 50));
  m.Polygon({{0, 760}, {0, 660}, {400, 620}, {900, 700}, {1300, 640}, {1600, 690}, {1600, 760}});
  m.Brush(QColor(40, 60, 110));
  m.Rect(0, 760, kWidth, kHeight);
  m.Brush(QColor(250, 190, 110));
  m.Rect(1080, 780, 1200, 800);
  m.Rect(1060, 840, 1220, 855);
  m.Rect(1100, 900, 1180, 912);
  // A house by the shore, outlined.
  m.Pen(QColor(20, 20, 20), 6);
  m.Brush(QColor(200, 180, 150));
  m.Rect(260, 560, 480, 700);
  m.Brush(QColor(150, 40, 40));
  m.Polygon({{240, 565}, {370, 470}, {500, 565}});
  m.Brush(QColor(255, 230, 140));
  m.Rect(300, 600, 350, 650);
  m.Rect(400, 600, 450, 650);
  return m.Finish();
}

}  // namespace vp::demo
