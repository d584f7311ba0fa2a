// A picture larger than its box, and the small preview of the picture dialogs.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "SlowFile.h"
#include "controls/FxImage.h"
#include "media/LoadStatus.h"
#include "forms/Controls.h"
#include "forms/Waits.h"
#include "platform/MessageBox.h"
#include "previews/FitPicture.h"
#include "previews/ImageError.h"
#include "previews/PicturePreview.h"

namespace vp::previews {
namespace {

// The last argument is a percentage applied after fitting. The 400 x 100 picture fits the box as
// 100 x 25, and 200 percent makes that 200 x 50. Centred on the box, its left would be 20 + (100 -
// 200) / 2 = -30, which becomes 0; its top is 10 + (100 - 50) / 2 = 35.
TEST(FitPicture, APictureLargerThanItsBoxNeverStartsLeftOrAboveTheWindow) {
  const FittedRect r = FitPicture(10, 20, 100, 100, 100, 400, 200);
  EXPECT_DOUBLE_EQ(r.Width, 200);
  EXPECT_DOUBLE_EQ(r.Height, 50);
  EXPECT_DOUBLE_EQ(r.Left, 0);
  EXPECT_DOUBLE_EQ(r.Top, 35);
}

class PicturePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(440, 200);
    image = new controls::FxImage(&window);
    image->setGeometry(forms::Twips(4350, 420, 2055, 1665));
    window.show();
  }
  QString Picture(const QString& name, QSize size) {
    const QString path = dir.filePath(name);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(test::image::Pattern(size.width(), size.height()).save(path, "BMP"));
    return path;
  }
  QTemporaryDir dir;
  QWidget window;
  controls::FxImage* image;
  // The order here is top, left, height, width, while Twips above takes left, top, width, height;
  // both describe the same rectangle.
  const PictureBox box{420, 4350, 1665, 2055};
};

TEST_F(PicturePreviewTest, ThePictureIsShownFittedIntoTheBox) {
  PicturePreview preview(image, box);
  QSignalSpy shown(&preview, &PicturePreview::Shown);
  preview.Show(Picture("wide.bmp", {400, 300}));
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(preview.LastStatus(), 0);
  // At full width the height is 2055 * 300 / 400 = 1541.25 and the top 420 + (1665 - 1541.25) / 2
  // = 481.875; the fractions are dropped.
  EXPECT_EQ(image->geometry(), forms::Twips(4350, 481, 2055, 1541));
  EXPECT_EQ(image->sizeMode(), 2);
  EXPECT_TRUE(image->isVisible());
  EXPECT_FALSE(forms::BusyPointerShown());
}

// Calls `act` once a load has opened `slow` (the preview is then decoding it), while the
// window goes on processing events; gives up, releasing the file, after a deadline.
class WhenLoading : public QObject {
 public:
  // Must be built before Show is called: Show returns only when its load has ended or been
  // dropped, and the poll timer fires from the events handled meanwhile.
  WhenLoading(test::image::SlowFile& slow, std::function<void()> act) : slow_(slow), act_(std::move(act)) {
    slow_.Watch();
    poll_.setInterval(2);
    connect(&poll_, &QTimer::timeout, this, [this] {
      if (slow_.ReaderArrived()) {
        // Stopped before the call, since act_ may process events itself and a further tick would
        // then run it again.
        poll_.stop();
        act_();
      } else if (clock_.elapsed() > 10000) {
        poll_.stop();
        ADD_FAILURE() << "the preview never began to load the picture";
        // Without the release the load would stay stuck in the file, and the test would hang
        // instead of failing.
        slow_.Release();
      }
    });
    clock_.start();
    poll_.start();
  }

 private:
  test::image::SlowFile& slow_;
  std::function<void()> act_;
  QTimer poll_;
  QElapsedTimer clock_;
};

TEST_F(PicturePreviewTest, ALaterPictureOvertakesOneStillLoadingAndOnlyItIsShown) {
  PicturePreview preview(image, box);
  QSignalSpy shown(&preview, &PicturePreview::Shown);
  test::image::SlowFile slow(dir.filePath("slow.pcx"));
  const QString tall = Picture("tall.bmp", {300, 400});
  bool busyMeanwhile = false;
  // The window stays live while the slow picture loads: the user clicks the next file.
  WhenLoading click(slow, [&] {
    busyMeanwhile = preview.Busy() && forms::BusyPointerShown();
    preview.Show(tall);
  });
  // The click runs inside this call, which returns while the slow file is still held because the
  // second Show has replaced its load.
  preview.Show(slow.path());
  EXPECT_TRUE(busyMeanwhile);
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown[0][0].toString(), tall);
  EXPECT_EQ(image->fileName(), tall);
  EXPECT_EQ(image->geometry(), forms::Twips(4753, 420, 1248, 1665));
  EXPECT_FALSE(preview.Busy());
  EXPECT_FALSE(forms::BusyPointerShown());
  // Released after the checks, so they cannot depend on the slow load finishing; the valid PCX
  // content lets its reader come to an end.
  slow.Release(test::image::WritePcx(test::image::Pattern(8, 8), {8, 3}));
}

TEST_F(PicturePreviewTest, AFailedPictureIsReportedAndTheBoxShowsWhatItShowedBefore) {
  std::vector<QString> texts;
  platform::SetMessageResponder([&](const platform::MessageRequest& r) {
    texts.push_back(r.text);
    return platform::MsgOk;
  });
  PicturePreview preview(image, box);
  preview.Show(Picture("first.bmp", {400, 300}));
  const QRect placed = image->geometry();
  preview.Show(dir.filePath("missing.jpg"));
  // Removed before the first ASSERT, which could leave the test early while the responder still
  // refers to the local texts.
  platform::SetMessageResponder({});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Picture file not found.\n" + dir.filePath("missing.jpg")) << "a preview names the path";
  EXPECT_EQ(preview.LastStatus(), controls::LoadNotFound);
  EXPECT_TRUE(image->isVisible());
  EXPECT_EQ(image->geometry(), placed) << "the box is shown again without being moved";
  EXPECT_EQ(image->picture().naturalSize(), QSize(400, 300));
}

TEST_F(PicturePreviewTest, ClearingDropsAPreviewStillLoading) {
  PicturePreview preview(image, box);
  QSignalSpy shown(&preview, &PicturePreview::Shown);
  test::image::SlowFile slow(dir.filePath("slow.pcx"));
  WhenLoading clear(slow, [&] { preview.Clear(); });
  preview.Show(slow.path());
  EXPECT_EQ(shown.count(), 0);
  EXPECT_TRUE(image->picture().isNull());
  EXPECT_FALSE(preview.Busy());
  slow.Release(test::image::WritePcx(test::image::Pattern(8, 8), {8, 3}));
}

}  // namespace
}  // namespace vp::previews
