/*
 * Drives FxShape through showing, hiding and drawing, and compares its pixels with the picture it
 * reports. The fixture keeps a shape hidden in a shown window and counts its Notify signals; a
 * test starts the shape with setVisible(true), then waits for that count before it checks the
 * result. The last test needs no window and also hands the shape's picture to an FxLabel.
 */
#include <gtest/gtest.h>
#include <memory>

#include "Waits.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "controls/label/LabelEffects.h"
#include "platform/Events.h"

using vp::controls::FxLabel;
using vp::controls::FxShape;
using vp::test::WaitFor;

namespace {

constexpr double kDeadline = 30;

struct ShownShape {
  QWidget window;
  FxShape* shape = new FxShape(&window);
  int notified = 0;
  explicit ShownShape(int style) {
    window.resize(320, 240);
    shape->setShapeStyle(style);
    shape->Move(0, 0, 320, 240);
    shape->setEffectParam1(0);
    // An explicitly hidden child stays hidden when its window is shown, so nothing starts until
    // the test asks.
    shape->setVisible(false);
    QObject::connect(shape, &FxShape::Notify, [this] { ++notified; });
    window.show();
  }
};

}  // namespace

TEST(FxShape, BackgroundDrawsItselfWithEachEffectAndNotifiesOnce) {
  const int count = vp::controls::label::kPictureEffectCount;
  std::vector<std::unique_ptr<ShownShape>> shapes;
  for (int effect = 0; effect <= count; ++effect) {
    // Held by pointer because the Notify lambda captures this, which must stay valid as the vector
    // grows. The index equals the effect number, from 0 to count inclusive.
    shapes.push_back(std::make_unique<ShownShape>(FxShape::Background));
    FxShape& shape = *shapes.back()->shape;
    shape.setShapeEffect(effect);
    // While an effect runs, the picture is only partly there.
    if (effect > 0) {
      EXPECT_NE(shape.RenderFrame(0.4), shape.RenderFrame(1)) << effect;
    }
  }
  for (auto& s : shapes) s->shape->setVisible(true);
  ASSERT_TRUE(WaitFor("every shape's Notify", kDeadline, [&] {
    // Waits for more than zero, not exactly one, so a repeated Notify fails the count check below
    // instead of running out the deadline.
    return std::all_of(shapes.begin(), shapes.end(), [](auto& s) { return s->notified > 0; });
  }));
  for (int effect = 0; effect <= count; ++effect) {
    const ShownShape& s = *shapes[effect];
    EXPECT_FALSE(s.shape->effectRunning()) << effect;
    EXPECT_EQ(s.notified, 1) << effect;
    // Both sides go to one format, since images of different formats never compare equal.
    const QImage shown = s.shape->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, s.shape->Picture().convertToFormat(QImage::Format_RGB32)) << effect;
  }
}

TEST(FxShape, HidingStopsItWithoutNotify) {
  ShownShape s(FxShape::Background), witness(FxShape::Background);
  s.shape->setVisible(true);
  s.shape->setVisible(false);
  witness.shape->setVisible(true);
  // The witness started last, so its Notify marks a time by which the hidden shape would have sent
  // its own.
  ASSERT_TRUE(WaitFor("the witness shape's Notify", kDeadline, [&] { return witness.notified == 1; }));
  EXPECT_EQ(s.notified, 0);
}

TEST(FxShape, LineAppearsAtOnce) {
  ShownShape s(FxShape::Line);
  s.shape->Move(0, 100, 320, 4);
  s.shape->setLineColor(QColor(90, 90, 90));
  s.shape->setVisible(true);
  // Notify must not arrive from inside setVisible.
  EXPECT_EQ(s.notified, 0);
  ASSERT_TRUE(WaitFor("the line's Notify", kDeadline, [&] { return s.notified == 1; }));
  const QImage line = s.shape->grab().toImage();
  // Coordinates are the shape's own: row 0 is the line's top edge, at y 100 in the window.
  EXPECT_EQ(QColor(line.pixel(10, 0)), QColor(90, 90, 90));
}

TEST(FxShape, ItsOwnPictureIsAWholePictureForAnyControl) {
  FxShape shape;
  shape.Move(0, 0, 400, 300);
  const QImage picture = shape.Picture();
  ASSERT_EQ(picture.size(), QSize(400, 300));
  EXPECT_EQ(picture, shape.Picture());  // the same every time
  // Not a flat fill: colours vary across it.
  QSet<QRgb> colours;
  // Samples 30 rows of 40 points, 1200 in all, of which more than 200 must differ.
  for (int y = 0; y < 300; y += 10)
    for (int x = 0; x < 400; x += 10) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 200);

  // Handed to a label, it stands behind the text.
  FxLabel label;
  label.Move(0, 0, 400, 300);
  label.setCaption("");
  label.setBackgroundPicture(picture);
  const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(drawn.pixel(7, 9), picture.pixel(7, 9));
  EXPECT_EQ(drawn.pixel(390, 290), picture.pixel(390, 290));

  const QImage given(64, 48, QImage::Format_RGB32);
  shape.setPicture(given);
  EXPECT_EQ(shape.Picture(), given);
}
