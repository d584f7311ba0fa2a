/*
 * Plays the drawing records of a Windows metafile onto a QPainter and works out which frame of
 * logical units the picture covers. Play builds a Player, whose Run walks the records in file
 * order and hands them to Dispatch, which reads their words through Params and changes the state,
 * fills the object table or draws. Logical units become device pixels through one transform kept
 * in step with the window origin and extent, so the code maps shapes itself and gives the painter
 * device coordinates. FindFrame looks for the window the records set and, failing that, runs the
 * same Player in a measuring mode that gathers device rectangles instead of painting. Order
 * matters throughout: a record is read with the pen, font, palette, clip and window that earlier
 * records left behind.
 */
#include "WmfPlayer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "ByteReader.h"
#include "DecodeResult.h"
#include "DibFile.h"
#include "WmfText.h"

namespace vp::controls::image::wmf {
namespace {

// Saves beyond this depth are ignored, so a metafile that saves without end can't grow the stack,
// whose entries hold a whole State.
constexpr int kMaxSavedStates = 256;
constexpr int kSymbolCharset = 2;
constexpr int kMaxRegionRects = 10000;
// Compared with the size announced in the bitmap's header before its pixels are decoded, so an
// oversized bitmap costs no pixel memory.
constexpr int64_t kMaxBitmapPixels = 16LL * 1000 * 1000;
// What one record may make the painter do, so that no record holds the drawing up for long:
// the points of its figures (more are thinned out evenly), the characters of its text, and
// the length (in device pixels) of a figure still drawn smooth; a longer one, such as a
// polygon criss-crossing the picture, is drawn without antialiasing, which takes a small
// fraction of the time.
constexpr int kMaxFigurePoints = 4096;
// Counted in decoded characters, not in the bytes of the record.
constexpr int kMaxTextCharacters = 1024;
constexpr double kMaxSmoothLength = 100000;

// Parameters of one record, read as 16-bit words; a read past the record gives 0.
class Params {
 public:
  // The offset is in bytes from the start of the data, the length in 16-bit words. Indexes passed
  // to the readers below count words from the start of the record's parameters.
  Params(QByteArrayView data, const Record& record) : r_(data), base_(record.offset), words_(record.words) {}
  uint32_t count() const { return words_; }
  // Takes a count, not an index: Has(5) means that words 0 to 4 exist.
  bool Has(uint32_t n) const { return words_ >= n; }
  int16_t S(uint32_t i) { return i < words_ ? r_.SignedWord(base_ + 2 * qsizetype(i)) : 0; }
  uint16_t U(uint32_t i) { return i < words_ ? r_.Word(base_ + 2 * qsizetype(i)) : 0; }
  // The low word comes first: words 0x0020 and 0x00CC give 0x00CC0020, which is kSrcCopy.
  uint32_t D(uint32_t i) { return uint32_t(U(i)) | (uint32_t(U(i + 1)) << 16); }
  // `count` bytes starting at word `i`, or an empty view when they do not fit.
  QByteArrayView Bytes(uint32_t i, qsizetype count) const {
    // The test of i against words_ must come before the subtraction, which is unsigned and would
    // wrap to a huge length for an index past the end. With 10 words and i = 8, up to 4 bytes fit.
    if (count < 0 || i > words_ || count > 2 * qsizetype(words_ - i)) return {};
    return QByteArrayView(reinterpret_cast<const char*>(r_.At(base_ + 2 * qsizetype(i))), count);
  }
  QByteArrayView Rest(uint32_t i) const { return i > words_ ? QByteArrayView() : Bytes(i, 2 * qsizetype(words_ - i)); }
  // Points handled here are stored with y before x, hence the swapped indexes. The points of
  // polygons and the rectangle of ExtTextOut are stored x first and are read without this helper.
  QPointF PointYX(uint32_t i) { return QPointF(S(i + 1), S(i)); }
  // Rectangles are stored bottom, right, top, left.
  QRectF RectBRTL(uint32_t i) { return QRectF(QPointF(S(i + 3), S(i + 2)), QPointF(S(i + 1), S(i))).normalized(); }

 private:
  ByteReader r_;
  qsizetype base_;
  uint32_t words_;
};

// The style packs three things: the dash in the low four bits, the cap in bits 8 to 11 and the
// join in bits 12 to 15. DashOf and DevicePen take them apart. A width of 0 ends up as one device
// pixel.
struct MetaPen {
  int style = 0;
  double width = 0;
  QColor colour = Qt::black;
};
// A pattern that couldn't be read stays a null image. The brush still exists and can be selected,
// but filling with it draws nothing.
struct MetaBrush {
  int style = 0;  // 0 solid, 1 none, 2 hatched, 3 and 5 pattern
  QColor colour = Qt::white;
  int hatch = 0;
  QImage pattern;
};
// A negative height asks for a character size and a positive one for a cell height; 0 leaves the
// choice to DeviceFont. The escapement is in tenths of a degree.
struct MetaFont {
  int height = 0, width = 0, escapement = 0, weight = 400;
  bool italic = false, underline = false, strikeout = false;
  int charset = 0, pitchAndFamily = 0;
  QString face;
};
struct MetaPalette {
  QVector<QRgb> colours;
};
// Kept in logical units and mapped when it is used, so the window in force at that moment decides
// where the region lies, not the one in force when it was created.
struct MetaRegion {
  QRegion region;  // in logical units
};
using Object = std::variant<std::monostate, MetaPen, MetaBrush, MetaFont, MetaPalette, MetaRegion>;

// Everything that SaveDc copies and RestoreDc brings back. The mapping and the painter's clip are
// derived from it and have to be refreshed after it is replaced; the object table is not part of
// it, so objects created after a save survive the restore.
struct State {
  QPointF windowOrg;
  QSizeF windowExt{1, 1};
  MetaPen pen;
  MetaBrush brush;
  MetaFont font;
  QVector<QRgb> palette;
  QColor textColour = Qt::black;
  QColor bkColour = Qt::white;
  int bkMode = 2;  // 1 transparent, 2 opaque
  int rop2 = 13;   // copy the pen
  int polyFill = 1;
  int textAlign = 0;
  int charExtra = 0;
  QPointF current;
  bool clipped = false;
  QPainterPath clip;  // in device pixels
};

enum { kBkTransparent = 1 };
enum { kR2Black = 1, kR2NotCopyPen = 4, kR2Not = 6, kR2XorPen = 7, kR2MaskPen = 9, kR2Nop = 11, kR2MergePen = 15, kR2White = 16 };
// Centre contains the bit of right (6 = 4 + 2) and baseline the bit of bottom (24 = 16 + 8). Each
// pair must therefore be masked with the larger value and compared for equality; testing the
// single bit 2 would take centred text for right-aligned text.
enum { kTaUpdateCp = 1, kTaRight = 2, kTaCenter = 6, kTaBottom = 8, kTaBaseline = 24 };
enum { kEtoOpaque = 2, kEtoClipped = 4 };

// Raster operations of bitmap and pattern records that have a plain meaning.
constexpr uint32_t kSrcCopy = 0x00CC0020, kSrcPaint = 0x00EE0086, kSrcAnd = 0x008800C6, kSrcInvert = 0x00660046,
                   kNotSrcCopy = 0x00330008, kPatCopy = 0x00F00021, kPatInvert = 0x005A0049, kDstInvert = 0x00550009,
                   kBlackness = 0x00000042, kWhiteness = 0x00FF0062;

// A bitmap stored in a record as its information header and bits.
QImage ReadDib(QByteArrayView bytes) {
  // The wrapper supplies the file header that the "bmp" reader expects and a record leaves out. An
  // empty result means the bytes couldn't be wrapped, and the caller gets a null image.
  QByteArray file = WrapHeaderlessDib(bytes);
  if (file.isEmpty()) return {};
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  const QSize size = reader.size();
  // The size comes from the header, before any pixel is read. The product is taken in 64 bits
  // because two large 32-bit sides would overflow an int.
  if (!size.isValid() || int64_t(size.width()) * size.height() > kMaxBitmapPixels) return {};
  return reader.read();
}

// An old-style (device-dependent) bitmap: only the monochrome kind is still met, as patterns.
QImage ReadMonochromeBitmap(Params& p, uint32_t at) {
  const int width = p.S(at + 1), height = p.S(at + 2), widthBytes = p.S(at + 3);
  // One word holds both values, planes in the low byte and bits per pixel in the high byte, so the
  // accepted bitmap has 0x0101 here.
  const int planes = p.U(at + 4) & 0xFF, bits = p.U(at + 4) >> 8;
  // The last test guarantees that a stored row holds as many bytes as the copy below takes from
  // it: a width of 9 needs 2 bytes, and a row length of 1 (8 pixels) is turned away.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || planes != 1 || bits != 1 || widthBytes * 8 < width)
    return {};
  const QByteArrayView pixels = p.Bytes(at + 7, qsizetype(widthBytes) * height);
  if (pixels.isEmpty()) return {};
  QImage image(width, height, QImage::Format_Mono);
  if (image.isNull()) return {};
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Rows are copied one at a time because the strides differ: the record has its own row length,
  // while QImage pads its rows to 32 bits.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + qsizetype(y) * widthBytes, (width + 7) / 8, reinterpret_cast<char*>(image.scanLine(y)));
  return image;
}

// Ignores the cap and join bits. Style 5 is the invisible pen that HasPen tests for, and values
// above 5 are drawn solid.
Qt::PenStyle DashOf(int style) {
  switch (style & 0x0F) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle HatchOf(int hatch) {
  switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
  }
}

// Holds the playback state and does the drawing. The layout, the painter and the bytes behind the
// data view are referenced, not copied, so they must outlive the Player. The painter should come
// in without a transform of its own, because shapes are given to it in device pixels and DrawText
// replaces its transform while drawing text.
class Player {
 public:
  // With `measure`, nothing is drawn: the device rectangle of everything that would be is
  // gathered there instead.
  Player(QByteArrayView data, const Layout& layout, QPainter& painter, const QRectF& frame, const QRectF& target,
         QRectF* measure = nullptr)
      : data_(data), layout_(layout), painter_(painter), target_(target), measure_(measure) {
    state_.windowOrg = frame.topLeft();
    state_.windowExt = frame.size();
    // The table gets its full size once and never grows. Object indexes in the records are 16-bit
    // words, so more slots could not be addressed anyway.
    objects_.resize(size_t(std::clamp(layout.objectCount, 0, 65535)));
    // Divides by the window extent, so the frame must have a width and height other than zero.
    // Play checks this, and FindFrame passes a 1 by 1 frame.
    UpdateMapping();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  }

  void Run(int budgetMs, const CancelFlag* cancel) {
    QElapsedTimer clock;
    clock.start();
    for (const Record& record : layout_.records) {
      // Time and cancellation are checked between records, never inside one, which is why the work
      // of a single record has limits of its own. On a stop, what has been painted so far stays.
      if (clock.elapsed() > budgetMs || Cancelled(cancel)) break;
      Params p(data_, record);
      Dispatch(record.function, p);
    }
  }

 private:
  void Dispatch(uint16_t function, Params& p) {
    switch (function) {
      case kSetWindowOrg: SetWindow(p.PointYX(0), state_.windowExt); break;
      case kSetWindowExt: SetWindow(state_.windowOrg, QSizeF(p.S(1), p.S(0))); break;
      case kOffsetWindowOrg: SetWindow(state_.windowOrg + p.PointYX(0), state_.windowExt); break;
      case kScaleWindowExt: ScaleWindow(p); break;
      case kSetBkMode: state_.bkMode = p.U(0); break;
      case kSetRop2: state_.rop2 = p.U(0); break;
      case kSetPolyFillMode: state_.polyFill = p.U(0); break;
      case kSetTextAlign: state_.textAlign = p.U(0); break;
      case kSetTextCharExtra: state_.charExtra = p.S(0); break;
      case kSetTextColor: state_.textColour = Colour(p, 0); break;
      case kSetBkColor: state_.bkColour = Colour(p, 0); break;
      case kSaveDc: SaveDc(); break;
      case kRestoreDc: RestoreDc(p.S(0)); break;
      // The width is stored as a point in words 1 and 2, of which x is used, so the colour starts
      // at word 3.
      case kCreatePenIndirect: Add(MetaPen{p.U(0), double(p.S(1)), Colour(p, 3)}); break;
      case kCreateBrushIndirect: Add(MetaBrush{p.U(0), Colour(p, 1), p.U(3), {}}); break;
      // Words 0 and 1 precede the bitmap. The brush is added even when the bitmap can't be read,
      // because a missing object would shift the slots of the objects created after it.
      case kDibCreatePatternBrush: Add(MetaBrush{3, Qt::black, 0, ReadDib(p.Rest(2))}); break;
      case kCreatePatternBrush: Add(MetaBrush{3, Qt::black, 0, ReadMonochromeBitmap(p, 0)}); break;
      case kCreateFontIndirect: Add(ReadFont(p)); break;
      case kCreatePalette: Add(ReadPalette(p)); break;
      case kCreateRegion: Add(ReadRegion(p)); break;
      case kSelectObject: Select(p.U(0)); break;
      case kSelectPalette: SelectPalette(p.U(0)); break;
      case kDeleteObject:
        if (p.U(0) < objects_.size()) objects_[p.U(0)] = std::monostate{};
        break;
      case kMoveTo: state_.current = p.PointYX(0); break;
      case kLineTo: LineTo(p.PointYX(0)); break;
      case kRectangle: Shape(RectPath(p.RectBRTL(0))); break;
      case kRoundRect: Shape(RoundRectPath(p.RectBRTL(2), QSizeF(p.S(1), p.S(0)))); break;
      case kEllipse: Shape(EllipsePath(p.RectBRTL(0))); break;
      case kArc: Arc(p, 0); break;
      case kPie: Arc(p, 1); break;
      case kChord: Arc(p, 2); break;
      case kPolygon: Polygon(p); break;
      case kPolyline: Polyline(p); break;
      case kPolyPolygon: PolyPolygon(p); break;
      case kSetPixel: SetPixel(p); break;
      case kTextOut: TextOut(p); break;
      case kExtTextOut: ExtTextOut(p); break;
      case kPatBlt: PatBlt(p.D(0), QRectF(p.S(5), p.S(4), p.S(3), p.S(2))); break;
      case kStretchDib: StretchDib(p); break;
      case kDibStretchBlt: DibStretchBlt(p); break;
      case kDibBitBlt: DibBitBlt(p); break;
      case kSetDibToDev: SetDibToDev(p); break;
      case kIntersectClipRect: ClipRect(p.RectBRTL(0), true); break;
      case kExcludeClipRect: ClipRect(p.RectBRTL(0), false); break;
      case kOffsetClipRegion: OffsetClip(p.PointYX(0)); break;
      case kSelectClipRegion: SelectClipRegion(p.U(0)); break;
      case kFillRegion: FillRegion(p.U(0), p.U(1)); break;
      case kPaintRegion: FillRegion(p.U(0), -1); break;
      case kFrameRegion: FrameRegion(p.U(0), p.U(1), QSizeF(p.S(3), p.S(2))); break;
      case kInvertRegion: InvertRegion(p.U(0)); break;
      default: break;  // palettes realised, mapping hints, escapes, flood fills: nothing to draw
    }
  }

  // ---- Coordinates ----

  void SetWindow(QPointF org, QSizeF ext) {
    // A zero extent would make UpdateMapping divide by zero, so the whole change is dropped and
    // the previous window stays.
    if (ext.width() == 0 || ext.height() == 0) return;
    state_.windowOrg = org;
    state_.windowExt = ext;
    UpdateMapping();
  }

  void ScaleWindow(Params& p) {
    // The words come as y before x and the denominator before the numerator. An extent of 100 with
    // numerator 3 and denominator 2 becomes 150; a numerator of 0 gives a zero extent, which
    // SetWindow refuses.
    const int yDenom = p.S(0), yNum = p.S(1), xDenom = p.S(2), xNum = p.S(3);
    if (yDenom == 0 || xDenom == 0) return;
    SetWindow(state_.windowOrg, QSizeF(state_.windowExt.width() * xNum / xDenom, state_.windowExt.height() * yNum / yDenom));
  }

  // The window onto the target: logical units to device pixels.
  void UpdateMapping() {
    const double sx = target_.width() / state_.windowExt.width();
    const double sy = target_.height() / state_.windowExt.height();
    map_ = QTransform(sx, 0, 0, sy, target_.x() - state_.windowOrg.x() * sx, target_.y() - state_.windowOrg.y() * sy);
  }

  double ScaleX() const { return std::abs(map_.m11()); }
  double ScaleY() const { return std::abs(map_.m22()); }

  // ---- Objects ----

  template <typename T>
  void Add(T object) {
    // A new object takes the lowest free slot of the table, as in the recording.
    for (Object& slot : objects_)
      if (std::holds_alternative<std::monostate>(slot)) {
        // Later records name objects by slot number, so the lowest free slot has to be taken just
        // as it was while recording. When the table is full the object is dropped.
        slot = std::move(object);
        return;
      }
  }

  // Copies the object into the state, so deleting or replacing its slot afterwards does not change
  // what is selected. An empty slot changes nothing; a region becomes the clip at once.
  void Select(uint16_t index) {
    if (index >= objects_.size()) return;
    const Object& o = objects_[index];
    if (const auto* pen = std::get_if<MetaPen>(&o)) state_.pen = *pen;
    if (const auto* brush = std::get_if<MetaBrush>(&o)) state_.brush = *brush;
    if (const auto* font = std::get_if<MetaFont>(&o)) state_.font = *font;
    if (const auto* region = std::get_if<MetaRegion>(&o)) SetClip(MapRegion(region->region));
  }

  void SelectPalette(uint16_t index) {
    if (index >= objects_.size()) return;
    if (const auto* palette = std::get_if<MetaPalette>(&objects_[index])) state_.palette = palette->colours;
  }

  MetaFont ReadFont(Params& p) {
    MetaFont f;
    f.height = p.S(0);
    f.width = p.S(1);
    f.escapement = p.S(2);
    f.weight = p.S(4);
    // Eight single-byte fields in words 5 to 8. When the record is too short for them the defaults
    // stay.
    const QByteArrayView flags = p.Bytes(5, 8);
    if (flags.size() == 8) {
      f.italic = flags[0];
      f.underline = flags[1];
      f.strikeout = flags[2];
      f.charset = uint8_t(flags[3]);
      f.pitchAndFamily = uint8_t(flags[7]);
    }
    // The name takes at most 32 bytes and may fill them without a terminating zero, so both ends
    // are handled.
    QByteArrayView face = p.Rest(9);
    face = face.first(std::min<qsizetype>(face.size(), 32));
    const qsizetype end = face.indexOf('\0');
    f.face = QString::fromLatin1(end >= 0 ? face.first(end) : face);
    // The Symbol font keeps its own encoding whatever character set the writer named.
    if (f.face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) f.charset = kSymbolCharset;
    return f;
  }

  MetaPalette ReadPalette(Params& p) {
    MetaPalette palette;
    // The announced number of entries is cut to what the record can hold, two words an entry after
    // the first two. For a record shorter than two words the difference wraps and turns negative
    // as an int, and the loop doesn't run.
    const int count = std::min<int>(p.U(1), int(p.count() - 2) / 2);
    for (int i = 0; i < count; ++i) {
      const uint16_t rg = p.U(2 + 2 * i), b = p.U(3 + 2 * i);
      palette.colours.append(qRgb(rg & 0xFF, rg >> 8, b & 0xFF));
    }
    return palette;
  }

  // A region as rectangles: scans of a top, a bottom and pairs of left and right edges.
  MetaRegion ReadRegion(Params& p) {
    MetaRegion object;
    const int scans = p.S(5);
    // QRect corners are inclusive while the stored right and bottom edges are exclusive, hence the
    // -1: edges 10 and 20 give columns 10 to 19, a width of 10.
    const QRect bounds(QPoint(p.S(7), p.S(8)), QPoint(p.S(9) - 1, p.S(10) - 1));
    uint32_t at = 11;
    QVector<QRect> rects;
    // A scan is a count, a top, a bottom, that many edges and one closing word. With 4 edges it
    // takes 3 + 4 + 1 = 8 words and gives two rectangles. A scan that runs past the record ends
    // the reading, and the rectangles found until then are kept.
    for (int s = 0; s < scans && p.Has(at + 3) && rects.size() < kMaxRegionRects; ++s) {
      const int count = p.U(at), top = p.S(at + 1), bottom = p.S(at + 2);
      if (!p.Has(at + 3 + uint32_t(count) + 1)) break;
      for (int i = 0; i + 1 < count && rects.size() < kMaxRegionRects; i += 2) {
        const int left = p.S(at + 3 + uint32_t(i)), right = p.S(at + 4 + uint32_t(i));
        if (right > left && bottom > top) rects.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
      }
      at += 3 + uint32_t(count) + 1;
    }
    // Without a usable scan the region falls back to its bounding box, and to an empty region when
    // that is invalid too.
    if (rects.isEmpty() && bounds.isValid())
      object.region = QRegion(bounds);
    else
      object.region.setRects(rects.constData(), int(rects.size()));
    return object;
  }

  QColor Colour(Params& p, uint32_t i) const {
    // Red is the low byte and green the high byte of the first word, blue the low byte of the
    // second: 0x80FF and 0x0010 give red 255, green 128, blue 16. The top byte says whether this
    // is a colour or a palette index. The index is resolved right here, so a palette selected
    // later doesn't alter pens and brushes already created.
    const uint16_t rg = p.U(i), flagsB = p.U(i + 1);
    if ((flagsB >> 8) == 1) {  // an entry of the selected palette
      const int index = rg;
      return index < state_.palette.size() ? QColor(state_.palette[index]) : QColor(Qt::black);
    }
    return QColor(rg & 0xFF, rg >> 8, flagsB & 0xFF);
  }

  // ---- State ----

  void SaveDc() {
    if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
  }

  void RestoreDc(int which) {
    // Negative: that many states back from the last; positive: the n-th state saved.
    int index = which < 0 ? int(saved_.size()) + which : which - 1;
    if (saved_.empty() || index < 0 || index >= int(saved_.size())) return;
    state_ = saved_[size_t(index)];
    // Drops the restored state and those saved after it, so going back to an older state discards
    // the newer ones.
    saved_.resize(size_t(index));
    // The mapping and the painter's clip still belong to the state just replaced, so both are
    // rebuilt from the restored one.
    UpdateMapping();
    ApplyClip();
  }

  // ---- Clipping (kept in device pixels, as the recording device kept it) ----

  void SetClip(const QPainterPath& clip) {
    // The path is in device pixels and replaces the previous clip; a later change of the window
    // does not move it.
    state_.clipped = true;
    state_.clip = clip;
    ApplyClip();
  }

  void ApplyClip() {
    if (state_.clipped)
      painter_.setClipPath(state_.clip);
    else
      painter_.setClipping(false);
  }

  void ClipRect(const QRectF& logical, bool intersect) {
    QPainterPath rect;
    rect.addPolygon(map_.map(QPolygonF(logical)));
    rect.closeSubpath();
    QPainterPath base = state_.clipped ? state_.clip : QPainterPath();
    // With no clip yet there is nothing to intersect with or cut from, so the target, one pixel
    // larger on all sides, stands in for the unclipped area.
    if (!state_.clipped) base.addRect(target_.adjusted(-1, -1, 1, 1));
    SetClip(intersect ? base.intersected(rect) : base.subtracted(rect));
  }

  void OffsetClip(QPointF logical) {
    if (!state_.clipped) return;
    // An offset is a distance, so it takes the scale without the translation: at 2 pixels per
    // unit, 5 units move the clip by 10 pixels.
    SetClip(state_.clip.translated(logical.x() * map_.m11(), logical.y() * map_.m22()));
  }

  QPainterPath MapRegion(const QRegion& region) const {
    QPainterPath path;
    path.addRegion(region);
    return map_.map(path);
  }

  MetaRegion* RegionAt(int index) {
    return index >= 0 && size_t(index) < objects_.size() ? std::get_if<MetaRegion>(&objects_[size_t(index)]) : nullptr;
  }

  // An index that names no region, whether past the table or a slot holding something else,
  // removes the clip.
  void SelectClipRegion(int index) {
    if (const MetaRegion* region = RegionAt(index)) {
      SetClip(MapRegion(region->region));
    } else {
      state_.clipped = false;
      ApplyClip();
    }
  }

  // ---- Pens and brushes ----

  bool Drawable() const { return state_.rop2 != kR2Nop; }

  // The raster operation of the pen and brush; false when nothing is to be drawn.
  bool BeginRop() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (state_.rop2) {
      case kR2Nop: return false;
      case kR2Not: mode = QPainter::RasterOp_NotDestination; break;
      case kR2XorPen: mode = QPainter::RasterOp_SourceXorDestination; break;
      case kR2MaskPen: mode = QPainter::RasterOp_SourceAndDestination; break;
      case kR2MergePen: mode = QPainter::RasterOp_SourceOrDestination; break;
      case kR2NotCopyPen: mode = QPainter::RasterOp_NotSource; break;
      default: break;
    }
    painter_.setCompositionMode(mode);
    return true;
  }
  void EndRop() { painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); }

  QColor RopColour(const QColor& c) const {
    if (state_.rop2 == kR2Black) return Qt::black;
    if (state_.rop2 == kR2White) return Qt::white;
    return c;
  }

  bool HasPen() const { return DashOf(state_.pen.style) != Qt::NoPen; }

  QPen DevicePen(const QColor& colour, Qt::PenStyle dash) const {
    // A pen has one width but the axes may scale differently, so the geometric mean is used: with
    // scales 4 and 1 the factor is 2, and a width of 3 becomes 6 pixels. The path is already in
    // device pixels, and the cosmetic pen keeps a painter transform from scaling the width again.
    const double scale = std::sqrt(ScaleX() * ScaleY());
    QPen pen(RopColour(colour), std::max(1.0, std::abs(state_.pen.width) * scale), dash);
    pen.setCosmetic(true);
    const int cap = state_.pen.style & 0x0F00, join = state_.pen.style & 0xF000;
    pen.setCapStyle(cap == 0x0100 ? Qt::SquareCap : cap == 0x0200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
  }

  void Stroke(const QPainterPath& device) {
    // Must stay ahead of the measuring, so that an invisible pen adds nothing to the picture's
    // extent.
    if (!HasPen()) return;
    if (Measured(device.boundingRect())) return;
    const Qt::PenStyle dash = DashOf(state_.pen.style);
    // An opaque background shows between the dashes of a dashed line.
    if (dash != Qt::SolidLine && state_.bkMode != kBkTransparent) painter_.strokePath(device, DevicePen(state_.bkColour, Qt::SolidLine));
    painter_.strokePath(device, DevicePen(state_.pen.colour, dash));
  }

  void Fill(const QPainterPath& device, const MetaBrush& brush) {
    // A hollow brush passes an empty rectangle, which leaves the measured extent as it was, while
    // the call still returns true and skips the painting.
    if (Measured(brush.style == 1 ? QRectF() : device.boundingRect())) return;
    switch (brush.style) {
      case 0: painter_.fillPath(device, RopColour(brush.colour)); break;
      case 2:
        // The gaps of a hatch show the background colour in opaque mode, so that colour goes down
        // first and the lines on top.
        if (state_.bkMode != kBkTransparent) painter_.fillPath(device, RopColour(state_.bkColour));
        painter_.fillPath(device, QBrush(RopColour(brush.colour), HatchOf(brush.hatch)));
        break;
      case 3:
      case 5:
        if (!brush.pattern.isNull()) painter_.fillPath(device, QBrush(brush.pattern));
        break;
      default: break;  // hollow
    }
  }

  // A closed figure in logical units: filled with the brush, outlined with the pen.
  void Shape(QPainterPath logical) {
    if (!BeginRop()) return;
    logical.setFillRule(state_.polyFill == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    const QPainterPath device = map_.map(logical);
    const bool smooth = Smooth(device);
    // The fill goes first so that the outline lies on top of it; the other way round the fill
    // would cover the inner half of the pen.
    Fill(device, state_.brush);
    Stroke(device);
    EndSmooth(smooth);
    EndRop();
  }

  void Line(const QPainterPath& logical) {
    if (!BeginRop()) return;
    const QPainterPath device = map_.map(logical);
    const bool smooth = Smooth(device);
    Stroke(device);
    EndSmooth(smooth);
    EndRop();
  }

  // Switches antialiasing off for a figure too long to be drawn smooth in good time; returns
  // whether it was on.
  bool Smooth(const QPainterPath& device) {
    const bool on = painter_.testRenderHint(QPainter::Antialiasing);
    double length = 0;
    // The sum stops as soon as the limit is passed, so very long paths are cheap to judge. Curves
    // are counted along their control points, which is never shorter than the curve itself, and
    // jumps between subpaths count too.
    for (int i = 1; i < device.elementCount() && length <= kMaxSmoothLength; ++i) {
      const QPainterPath::Element a = device.elementAt(i - 1), b = device.elementAt(i);
      length += std::hypot(b.x - a.x, b.y - a.y);
    }
    if (length > kMaxSmoothLength) painter_.setRenderHint(QPainter::Antialiasing, false);
    return on;
  }
  void EndSmooth(bool on) { painter_.setRenderHint(QPainter::Antialiasing, on); }

  static QPainterPath RectPath(const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
  }
  static QPainterPath EllipsePath(const QRectF& r) {
    QPainterPath path;
    path.addEllipse(r);
    return path;
  }
  static QPainterPath RoundRectPath(const QRectF& r, QSizeF corner) {
    QPainterPath path;
    // The record gives the full width and height of the corner ellipse while Qt wants radii, hence
    // the halves; the sign is of no interest.
    path.addRoundedRect(r, std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    return path;
  }

  // ---- Figures ----

  void LineTo(QPointF to) {
    QPainterPath path(state_.current);
    path.lineTo(to);
    Line(path);
    // The current point stays in logical units, so a window change between two lines moves the
    // start of the second.
    state_.current = to;
  }

  // Arcs run counterclockwise on the device from the start radial to the end radial.
  // kind 0: the arc alone; 1: a pie slice; 2: a chord.
  void Arc(Params& p, int kind) {
    const QRectF box = map_.mapRect(p.RectBRTL(4));
    if (box.isEmpty()) return;
    const QPointF centre = box.center();
    const QPointF start = map_.map(p.PointYX(2)), end = map_.map(p.PointYX(0));
    // The y difference is reversed because device y grows downwards while Qt measures arc angles
    // counterclockwise.
    const auto angle = [&](QPointF q) { return qRadiansToDegrees(std::atan2(centre.y() - q.y(), q.x() - centre.x())); };
    const double a0 = angle(start);
    // Start at 90 degrees and end at 0 gives -90, which becomes 270. Equal radials give 0, which
    // becomes 360, a full ellipse.
    double sweep = angle(end) - a0;
    while (sweep <= 0) sweep += 360;
    QPainterPath path;
    if (kind == 1) path.moveTo(centre);
    else path.arcMoveTo(box, a0);
    path.arcTo(box, a0, sweep);
    if (kind != 0) path.closeSubpath();
    if (!BeginRop()) return;
    if (kind != 0) Fill(path, state_.brush);
    Stroke(path);
    EndRop();
  }

  // `count` points from word `at`, every `stride`-th of them (and the last).
  QPolygonF Points(Params& p, uint32_t at, int count, int stride = 1) {
    QPolygonF points;
    // Either all the points lie in the record or none are used; the count isn't cut down to fit.
    if (count <= 0 || !p.Has(at + 2 * uint32_t(count))) return points;
    points.reserve(count / stride + 1);
    for (int i = 0; i < count; i += stride) points.append(QPointF(p.S(at + 2 * i), p.S(at + 2 * i + 1)));
    // Thinning may step over the last point, which would leave the end of a line short. With 9999
    // points and stride 3 the loop ends at index 9996, so index 9998 is added here.
    if ((count - 1) % stride != 0) points.append(QPointF(p.S(at + 2 * (count - 1)), p.S(at + 2 * (count - 1) + 1)));
    return points;
  }

  // Rounds up, so up to 4096 points give 1, which keeps them all, and 4097 give 2, which keeps
  // 2049.
  static int Stride(int64_t points) { return int(std::max<int64_t>(1, (points + kMaxFigurePoints - 1) / kMaxFigurePoints)); }

  void Polygon(Params& p) {
    const QPolygonF points = Points(p, 1, p.S(0), Stride(p.S(0)));
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    Shape(path);
  }

  void Polyline(Params& p) {
    const QPolygonF points = Points(p, 1, p.S(0), Stride(p.S(0)));
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(points);
    Line(path);
  }

  void PolyPolygon(Params& p) {
    const int polygons = p.S(0);
    if (polygons <= 0 || !p.Has(1 + uint32_t(polygons))) return;
    uint32_t at = 1 + uint32_t(polygons);
    int64_t total = 0;
    // One stride is worked out for the whole figure so that its polygons are thinned alike.
    // Negative counts are taken as 0 here, so they can't hide the points of the others.
    for (int i = 0; i < polygons; ++i) total += std::max<int>(0, p.S(1 + uint32_t(i)));
    const int stride = Stride(total);
    QPainterPath path;
    for (int i = 0; i < polygons; ++i) {
      const int count = p.S(1 + uint32_t(i));
      const QPolygonF points = Points(p, at, count, stride);
      // A count that is not positive or runs past the record drops the whole figure, as nothing is
      // painted before the Shape call below. Going on would be no use, since the start of the next
      // polygon depends on this count.
      if (points.isEmpty()) return;
      path.addPolygon(points);
      path.closeSubpath();
      // Moves on by the stored number of points, not by the thinned one.
      at += 2 * uint32_t(count);
    }
    Shape(path);
  }

  void SetPixel(Params& p) {
    const QPointF at = map_.map(p.PointYX(2));
    if (Measured(QRectF(at, QSizeF(1, 1)))) return;
    // Snapped to whole pixels, so that antialiasing doesn't spread the dot over its neighbours.
    painter_.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), Colour(p, 0));
  }

  // ---- Text ----

  QFont DeviceFont() const {
    const MetaFont& f = state_.font;
    QFont font = FontFor(f.face, f.pitchAndFamily, f.charset);
    // Negative heights give the characters' size, positive ones the whole cell's.
    const double pixels = std::clamp(f.height == 0 ? 12.0 : std::abs(f.height) * ScaleY(), 1.0,
                                     4.0 * std::max(target_.height(), 64.0));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (f.height > 0) {
      const double cell = QFontMetricsF(font).height();
      // The size was set as if it were the character size, so it is corrected by the ratio of
      // wanted to actual cell height: wanting 40 and getting a cell of 50 gives 40 * 40 / 50 = 32,
      // whose cell is then about 40.
      if (cell > 0) font.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
    }
    if (f.weight > 0) font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    if (state_.charExtra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, state_.charExtra * ScaleX());
    return font;
  }

  // Draws `text` at the logical point `at`, with the advances `dx` (logical units) when given.
  void DrawText(QPointF at, QString text, std::vector<int> dx, const QRectF* opaque, bool clipped) {
    if (text.isEmpty() || !Drawable()) return;
    if (text.size() > kMaxTextCharacters) {
      text.truncate(kMaxTextCharacters);
      if (dx.size() > size_t(kMaxTextCharacters)) dx.resize(size_t(kMaxTextCharacters));
    }
    // In this mode the point in the record is ignored and the text starts where the last one
    // ended.
    if (state_.textAlign & kTaUpdateCp) at = state_.current;
    const QFont font = DeviceFont();
    const QFontMetricsF metrics(font);
    // Text keeps its shape within reason however unevenly the window is scaled.
    const double stretch = std::clamp(ScaleY() > 0 ? ScaleX() / ScaleY() : 1.0, 1.0 / 16, 16.0);
    std::vector<double> advances;
    double width = 0;
    if (dx.size() >= size_t(text.size())) {
      // Scaled by y although these are horizontal distances, because the placement transform
      // stretches x afterwards by ScaleX / ScaleY. At scales 6 and 3 an advance of 10 becomes 30
      // here and 60 on the device, which is 10 times ScaleX.
      for (qsizetype i = 0; i < text.size(); ++i) advances.push_back(dx[size_t(i)] * ScaleY());
      for (double a : advances) width += a;
    } else {
      width = metrics.horizontalAdvance(text);
    }
    const int horizontal = state_.textAlign & kTaCenter;
    const int vertical = state_.textAlign & kTaBaseline;
    // Offsets from the reference point to the start of the baseline, in the text's own coordinates
    // before rotation and stretching. Text aligned to the top therefore has its baseline one
    // ascent lower.
    const double x = horizontal == kTaCenter ? -width / 2 : horizontal == kTaRight ? -width : 0;
    const double y = vertical == kTaBaseline ? 0 : vertical == kTaBottom ? -metrics.descent() : metrics.ascent();
    if (measure_) {
      const QPointF origin = map_.map(at);
      QTransform placement;
      placement.translate(origin.x(), origin.y());
      placement.rotate(-state_.font.escapement / 10.0);
      placement.scale(stretch, 1.0);
      Measured(placement.mapRect(QRectF(x, y - metrics.ascent(), width, metrics.height())));
      // Measuring has to move the current point just as drawing does, or the text that follows
      // would be measured in the wrong place.
      if (state_.textAlign & kTaUpdateCp) state_.current = at + QPointF(width * stretch / std::max(ScaleX(), 1e-9), 0);
      return;
    }

    painter_.save();
    // The rectangle and the clip are in device pixels, so both must come before setTransform. The
    // save and restore around the drawing undo the clip and the transform together.
    if (opaque) painter_.fillRect(map_.mapRect(*opaque), state_.bkColour);
    if (clipped && opaque) painter_.setClipRect(map_.mapRect(*opaque), Qt::IntersectClip);
    const QPointF origin = map_.map(at);
    QTransform placement;
    placement.translate(origin.x(), origin.y());
    // Escapement counts counterclockwise in tenths of a degree while Qt turns clockwise for
    // positive angles, hence the sign: 900 becomes -90, text running upwards.
    placement.rotate(-state_.font.escapement / 10.0);
    placement.scale(stretch, 1.0);
    painter_.setTransform(placement);
    painter_.setFont(font);
    // Painted under the text's transform, so it turns and stretches with the text. It is left out
    // when an opaque rectangle has been filled already.
    if (state_.bkMode != kBkTransparent && !opaque)
      painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), state_.bkColour);
    // Large or strongly stretched glyphs are drawn as outlines: the glyph cache is not made
    // for them.
    const bool outlines = font.pixelSize() > 256 || stretch > 1.5 || stretch < 1 / 1.5;
    const auto glyphs = [&](QPointF where, const QString& part) {
      if (!outlines) {
        painter_.drawText(where, part);
        return;
      }
      QPainterPath path;
      path.addText(where, font, part);
      painter_.fillPath(path, state_.textColour);
    };
    painter_.setPen(state_.textColour);
    if (advances.empty()) {
      glyphs(QPointF(x, y), text);
    } else {
      double pos = x;
      for (qsizetype i = 0; i < text.size(); ++i) {
        glyphs(QPointF(pos, y), QString(text[i]));
        pos += advances[size_t(i)];
      }
    }
    painter_.restore();
    // Turns the drawn width back into logical units: a width of 30 with stretch 2 covers 60
    // pixels, which at ScaleX 2 is 30 units. The lower bound keeps a vanishing scale from dividing
    // by zero.
    if (state_.textAlign & kTaUpdateCp) state_.current = at + QPointF(width * stretch / std::max(ScaleX(), 1e-9), 0);
  }

  void TextOut(Params& p) {
    const int count = p.S(0);
    if (count <= 0) return;
    const QByteArrayView bytes = p.Bytes(1, count);
    if (bytes.isEmpty()) return;
    // The bytes are padded to whole words, so 5 characters take 3 words and the point starts at
    // word 4.
    const uint32_t after = 1 + uint32_t((count + 1) / 2);
    DrawText(p.PointYX(after), DecodeText(bytes, state_.font.charset), {}, nullptr, false);
  }

  void ExtTextOut(Params& p) {
    const QPointF at = p.PointYX(0);
    const int count = p.S(2);
    const int options = p.U(3);
    uint32_t next = 4;
    QRectF rect;
    const bool hasRect = options & (kEtoOpaque | kEtoClipped);
    if (hasRect) {
      rect = QRectF(QPointF(p.S(4), p.S(5)), QPointF(p.S(6), p.S(7))).normalized();
      // The rectangle is present in the record when one of the two options is set; without them
      // the text starts at word 4.
      next = 8;
    }
    if (count <= 0) {
      if (options & kEtoOpaque) painter_.fillRect(map_.mapRect(rect), state_.bkColour);
      return;
    }
    const QByteArrayView bytes = p.Bytes(next, count);
    if (bytes.isEmpty()) return;
    next += uint32_t((count + 1) / 2);
    std::vector<int> dx;
    // The advances are optional and are taken when the record holds one for each byte. Otherwise
    // DrawText falls back to the font's own widths.
    if (p.Has(next + uint32_t(count)))
      for (int i = 0; i < count; ++i) dx.push_back(p.S(next + uint32_t(i)));
    const QString text = DecodeText(bytes, state_.font.charset);
    // A multi-byte character set gives fewer characters than bytes; the advances are per byte then.
    if (dx.size() != size_t(text.size())) dx.clear();
    DrawText(at, text, dx, (options & kEtoOpaque) ? &rect : nullptr, options & kEtoClipped);
  }

  // ---- Bitmaps and patterns ----

  // Draws `image` (its part `source`) into the logical rectangle `dest` with raster operation `rop`.
  void Blit(const QImage& image, QRectF source, const QRectF& dest, uint32_t rop) {
    if (image.isNull() || dest.width() == 0 || dest.height() == 0) return;
    const QRectF device = map_.mapRect(dest);
    if (Measured(device.normalized())) return;
    // A negative size and a negative scale each flip the picture, so both together cancel out. The
    // device rectangle is normalized for drawing and has lost its direction, so the image itself
    // is mirrored instead.
    const bool mirrorX = (dest.width() < 0) != (map_.m11() < 0);
    const bool mirrorY = (dest.height() < 0) != (map_.m22() < 0);
    source = source.intersected(QRectF(image.rect()));
    // A source rectangle that misses the image altogether falls back to the whole image.
    if (source.isEmpty()) source = image.rect();
    QImage part = image.copy(source.toAlignedRect());
    if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
      case kSrcPaint: mode = QPainter::RasterOp_SourceOrDestination; break;
      case kSrcAnd: mode = QPainter::RasterOp_SourceAndDestination; break;
      case kSrcInvert: mode = QPainter::RasterOp_SourceXorDestination; break;
      case kNotSrcCopy: mode = QPainter::RasterOp_NotSource; break;
      default: break;
    }
    painter_.setCompositionMode(mode);
    painter_.drawImage(device.normalized(), part);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  // A bitmap's source rectangle counts rows from the bottom for bottom-up bitmaps.
  static QRectF SourceRect(QByteArrayView dib, const QImage& image, int x, int y, int w, int h) {
    ByteReader r(dib);
    // A header of 12 bytes is the old core header, which has no signed height and is bottom-up. In
    // the longer ones a positive height at byte 8 means bottom-up.
    const bool bottomUp = r.Dword(0) == 12 ? true : r.SignedDword(8) > 0;
    if (w == 0 || h == 0) return image.rect();
    // The decoded image has its top row first, so a bottom-up y is turned round: in an image 100
    // rows high, y = 10 and h = 20 start at row 70.
    return QRectF(x, bottomUp ? image.height() - y - h : y, w, h);
  }

  void StretchDib(Params& p) {
    const QByteArrayView dib = p.Rest(11);
    const QImage image = ReadDib(dib);
    Blit(image, SourceRect(dib, image, p.S(6), p.S(5), p.S(4), p.S(3)), QRectF(p.S(10), p.S(9), p.S(8), p.S(7)), p.D(0));
  }

  void DibStretchBlt(Params& p) {
    // Without a bitmap the record fills with the brush, like PatBlt.
    if (p.count() <= 11) {
      // Without a bitmap the destination sits one word later than in the form below, because an
      // unused word comes before it. DibBitBlt has the same shift.
      PatBlt(p.D(0), QRectF(p.S(10), p.S(9), p.S(8), p.S(7)));
      return;
    }
    const QByteArrayView dib = p.Rest(10);
    const QImage image = ReadDib(dib);
    Blit(image, SourceRect(dib, image, p.S(5), p.S(4), p.S(3), p.S(2)), QRectF(p.S(9), p.S(8), p.S(7), p.S(6)), p.D(0));
  }

  void DibBitBlt(Params& p) {
    if (p.count() <= 9) {
      PatBlt(p.D(0), QRectF(p.S(8), p.S(7), p.S(6), p.S(5)));
      return;
    }
    const QByteArrayView dib = p.Rest(8);
    const QImage image = ReadDib(dib);
    const int width = p.S(5), height = p.S(4);
    Blit(image, SourceRect(dib, image, p.S(3), p.S(2), width, height), QRectF(p.S(7), p.S(6), width, height), p.D(0));
  }

  void SetDibToDev(Params& p) {
    const QByteArrayView dib = p.Rest(9);
    const QImage image = ReadDib(dib);
    const int width = p.S(6), height = p.S(5);
    Blit(image, SourceRect(dib, image, p.S(4), p.S(3), width, height), QRectF(p.S(8), p.S(7), width, height), kSrcCopy);
  }

  void PatBlt(uint32_t rop, const QRectF& logical) {
    // Normalized because the size may be negative; a fill has no direction, so the sign doesn't
    // matter here.
    const QRectF device = map_.mapRect(logical.normalized());
    if (Measured(device)) return;
    switch (rop) {
      case kBlackness: painter_.fillRect(device, Qt::black); break;
      case kWhiteness: painter_.fillRect(device, Qt::white); break;
      case kDstInvert:
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        // The colour has no effect, since this mode inverts what is already there and ignores the
        // source.
        painter_.fillRect(device, Qt::white);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
      case kPatInvert:
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_.fillRect(device, state_.brush.colour);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
      case kPatCopy:
      // Operations without a case of their own fill with the selected brush, like a plain pattern
      // copy.
      default: {
        QPainterPath path;
        path.addRect(device);
        Fill(path, state_.brush);
      }
    }
  }

  // ---- Regions ----

  void FillRegion(int region, int brush) {
    const MetaRegion* r = RegionAt(region);
    if (!r) return;
    // A negative index stands for the brush selected in the state, which is how kPaintRegion calls
    // this. A slot that holds no brush gives null, and nothing is filled.
    const MetaBrush* b = brush >= 0 && size_t(brush) < objects_.size() ? std::get_if<MetaBrush>(&objects_[size_t(brush)]) : &state_.brush;
    if (b) Fill(MapRegion(r->region), *b);
  }

  void FrameRegion(int region, int brush, QSizeF size) {
    const MetaRegion* r = RegionAt(region);
    const MetaBrush* b = size_t(brush) < objects_.size() ? std::get_if<MetaBrush>(&objects_[size_t(brush)]) : nullptr;
    if (!r || !b) return;
    const double width = std::max(1.0, std::abs(size.width()) * ScaleX());
    QPen pen(b->colour, width);
    pen.setCosmetic(true);
    painter_.strokePath(MapRegion(r->region), pen);
  }

  void InvertRegion(int region) {
    const MetaRegion* r = RegionAt(region);
    if (!r) return;
    painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_.fillPath(MapRegion(r->region), Qt::white);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  // True means that the caller must return without painting. Rectangles without a positive width
  // and height don't widen the result, and the first valid one replaces it, so the empty starting
  // rectangle doesn't pull the origin into the extent.
  bool Measured(const QRectF& device) {
    if (!measure_) return false;
    if (device.isValid()) *measure_ = measure_->isValid() ? measure_->united(device) : device;
    return true;
  }

  QByteArrayView data_;
  const Layout& layout_;
  QPainter& painter_;
  QRectF target_;
  QRectF* measure_;
  QTransform map_;
  State state_;
  std::vector<State> saved_;
  std::vector<Object> objects_;
};

// Marks the records at which FindFrame stops looking for a window. Creating and selecting objects
// or clipping don't count, so a window set after them still frames the picture.
bool DrawsSomething(uint16_t function) {
  switch (function) {
    case kLineTo: case kRectangle: case kRoundRect: case kEllipse: case kArc: case kPie: case kChord:
    case kPolygon: case kPolyline: case kPolyPolygon: case kSetPixel: case kTextOut: case kExtTextOut:
    case kPatBlt: case kStretchDib: case kDibStretchBlt: case kDibBitBlt: case kSetDibToDev: case kBitBlt:
    case kStretchBlt: case kFillRegion: case kPaintRegion: case kFrameRegion: case kInvertRegion:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Play(QByteArrayView data, const Layout& layout, const QRectF& frame, QPainter& painter, const QRectF& target,
          const CancelFlag* cancel, int budgetMs) {
  // A zero side would make the mapping divide by zero. This also covers the empty rectangle
  // FindFrame returns when nothing was measured. Negative sides are allowed and flip the picture.
  if (frame.width() == 0 || frame.height() == 0 || target.isEmpty()) return;
  Player(data, layout, painter, frame, target).Run(budgetMs, cancel);
}

QRectF FindFrame(QByteArrayView data, const Layout& layout, bool& windowFound, int& mapMode) {
  // The window set before the first drawing record frames the picture.
  QPointF org;
  QSizeF ext(0, 0);
  mapMode = 0;
  for (const Record& record : layout.records) {
    Params p(data, record);
    // Later settings replace earlier ones until drawing starts with a usable extent. A drawing
    // record that comes before such an extent doesn't end the search.
    if (record.function == kSetWindowOrg) org = p.PointYX(0);
    else if (record.function == kSetWindowExt) ext = QSizeF(p.S(1), p.S(0));
    else if (record.function == kSetMapMode) mapMode = p.U(0);
    else if (DrawsSomething(record.function) && ext.width() != 0 && ext.height() != 0) break;
  }
  windowFound = ext.width() != 0 && ext.height() != 0;
  if (windowFound) return QRectF(org, ext);
  // Otherwise where it draws: played once in its own units and measured.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  QRectF drawn;
  // Frame and target are the same unit square, so the mapping starts as the identity and the
  // rectangles come out in logical units. The run is held to 5 seconds and can't be cancelled;
  // whatever was measured by then is returned.
  Player(data, layout, painter, QRectF(0, 0, 1, 1), QRectF(0, 0, 1, 1), &drawn).Run(5000, nullptr);
  return drawn;
}

}  // namespace vp::controls::image::wmf
