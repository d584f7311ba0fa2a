#pragma once
#include <QImage>
#include <QString>

#include "DialogFixture.h"
#include "core/AppState.h"
#include "showdata/SlideList.h"

namespace vp::test {

// A dialog test with the show in memory emptied first, and a show whose slides can be told
// apart by every field.
class SlideDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    showdata::CurrentSlideList().Clear();
  }
  void TearDown() override {
    showdata::CurrentSlideList().Clear();
    DialogTest::TearDown();
  }

  // Slide n of a made-up show: every field says n.
  static showdata::Slide Numbered(int n) {
    showdata::Slide s;
    s.PicturePath = QStringLiteral("/pictures/slide%1.jpg").arg(n);
    s.Description = QStringLiteral("Slide %1").arg(n);
    s.Delay = static_cast<std::int16_t>(10 + n);
    s.Effect = static_cast<std::int16_t>(n);
    s.Speed = static_cast<std::int16_t>(20 + n);
    s.AudioPath = QStringLiteral("/sounds/slide%1.wav").arg(n);
    s.AudioLoop = static_cast<std::int16_t>(n % 2);
    return s;
  }
  static void MakeShow(int count) {
    showdata::SlideList& list = showdata::CurrentSlideList();
    list.Clear();
    list.SlideCount = count;
    list.EnsureSlots(count);
    for (int n = 1; n <= count; ++n) list[n] = Numbered(n);
  }
  static showdata::Slide& SlideAt(int n) { return showdata::CurrentSlideList()[n]; }

  // A folder of the sandbox holding pictures `names` (each a small real picture of `size`).
  QString PictureFolder(const QStringList& names, QSize size = {64, 48}) {
    const QString folder = sandbox->Home() + "/pictures";
    for (const QString& name : names) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(qRgb(40, 120, 200));
      sandbox->Write(folder + "/" + name, {});
      image.save(folder + "/" + name, nullptr);
    }
    return folder;
  }
};

inline bool SameSlide(const showdata::Slide& a, const showdata::Slide& b) {
  return a.PicturePath == b.PicturePath && a.Description == b.Description && a.Delay == b.Delay &&
         a.Effect == b.Effect && a.Speed == b.Speed && a.AudioPath == b.AudioPath && a.AudioLoop == b.AudioLoop;
}

}  // namespace vp::test
