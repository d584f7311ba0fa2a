// Fitting pictures into boxes, the picture-error texts and the picture window, on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "QtPrinters.h"
#include "DialogFixture.h"
#include "Sandbox.h"
#include "Waits.h"
#include "controls/FxImage.h"
#include "media/LoadStatus.h"
#include "forms/HubFlags.h"
#include "forms/ModalRun.h"
#include "forms/Waits.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "previews/FitPicture.h"
#include "previews/ImageError.h"
#include "previews/cpic.h"

using namespace vp;

namespace {

constexpr double kDeadlineSeconds = 10;

}  // namespace

TEST(FitPicture, KeepsTheProportionsAndCentresInTheBox) {
  // The inputs follow FitPicture's argument order, top before left and height before width, but
  // expected is listed as left, top, width, height.
  struct Case {
    const char* what;
    double top, left, height, width, pictureHeight, pictureWidth;
    previews::FittedRect expected;
  };
  // The side that would overflow decides the size. In the 1000 x 100 box a 400 x 300 picture at
  // full width would be 750 high, so the height of 100 wins: width 100 * 400 / 300 = 133.33, left
  // (1000 - 133.33) / 2 = 433.33. A picture of size 0 has no proportions to keep and gets the box
  // unchanged.
  const Case cases[] = {
      {"landscape takes the width", 420, 4350, 1665, 2055, 300, 400, {4350, 481.875, 2055, 1541.25}},
      {"portrait takes the height", 420, 4350, 1665, 2055, 400, 300, {4753.125, 420, 1248.75, 1665}},
      {"a wide box limits a landscape picture by its height", 0, 0, 100, 1000, 300, 400, {433.3333333, 0, 133.3333333, 100}},
      {"wide but not wide enough to take the box's width", 420, 4350, 1665, 2055, 1700, 2055,
       {4350 + (2055 - 1665 * 2055 / 1700.0) / 2, 420, 1665 * 2055 / 1700.0, 1665}},
      {"a square picture is landscape", 10, 20, 200, 300, 50, 50, {70, 10, 200, 200}},
      {"a small picture grows to the box", 0, 0, 3735, 5835, 30, 40, {427.5, 0, 4980, 3735}},
      {"a negative place becomes 0", -500, -500, 100, 100, 10, 10, {0, 0, 100, 100}},
      {"nothing loaded takes the whole box", 30, 30, 3735, 5835, 0, 0, {30, 30, 5835, 3735}},
  };
  for (const Case& c : cases) {
    const previews::FittedRect r = previews::FitPicture(c.top, c.left, c.height, c.width, c.pictureHeight, c.pictureWidth, 100);
    // The tolerance is needed because some expected values are written as rounded decimals, such
    // as 433.3333333.
    EXPECT_NEAR(r.Left, c.expected.Left, 1e-6) << c.what;
    EXPECT_NEAR(r.Top, c.expected.Top, 1e-6) << c.what;
    EXPECT_NEAR(r.Width, c.expected.Width, 1e-6) << c.what;
    EXPECT_NEAR(r.Height, c.expected.Height, 1e-6) << c.what;
  }
}

TEST(ImageError, EachLoadStatusHasItsText) {
  // 42 stands for a status without a text of its own: it gets the read error's text, as a
  // cancelled load does.
  const std::pair<int, const char*> cases[] = {
      {controls::LoadNotFound, "Picture file not found."},   {controls::LoadUnknownType, "Image file type unknown."},
      {controls::LoadLockFailed, "Cannot lock memory."},     {controls::LoadReadError, "Error reading the file."},
      {controls::LoadCancelled, "Error reading the file."},  {42, "Error reading the file."},
  };
  for (const auto& [status, text] : cases) EXPECT_EQ(previews::ImageErrorText(status), text) << status;
}

class PictureWindowTest : public test::DialogTest {
 protected:
  // Runs the window on `path`, lets it draw and answers with its Ok button.
  void Run(const QString& path) {
    // Set before the window runs, because Run blocks until the window closes and this callback is
    // what closes it. The results are copied into the fixture since the window no longer exists
    // when Run returns.
    respond = [&](forms::Form& form) {
      auto& window = static_cast<previews::cpic&>(form);
      // Only the outcome is kept here; the tests assert it, so the window is still answered and
      // closed after a timeout.
      drawn = bool(test::WaitFor("the picture window finished drawing", kDeadlineSeconds,
                                 [&] { return !forms::BusyPointerShown(); }));
      label = window.Label1->text();
      imageRect = window.FXImage1->geometry();
      imageShown = window.FXImage1->isVisible();
      busyAfter = forms::Hub().DrawingBusy;
      window.SSCommand1->click();
    };
    forms::Modal<previews::cpic> window(nullptr, path);
    EXPECT_TRUE(window.Run());
  }

  // The flags start at the values the tests reject, so a callback that never ran cannot pass for a
  // finished drawing.
  bool drawn = false, imageShown = false, busyAfter = true;
  QString label;
  QRect imageRect;
};

TEST_F(PictureWindowTest, TheErrorMessageIsTitledFileErrorWithOnlyOk) {
  previews::ShowImageError(controls::LoadNotFound);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Picture file not found.");
  EXPECT_EQ(messages[0].title, "File error.");
  EXPECT_EQ(messages[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(PictureWindowTest, APictureIsFittedIntoTheBoxWithItsPathUnderIt) {
  const QString path = sandbox->Home() + "/Pics/Tall Picture.bmp";
  // QImage::save creates no missing folders, so the sandbox writes an empty file first and the
  // picture then replaces it.
  sandbox->Write(path, {});
  QImage picture(300, 600, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(path, "BMP"));
  Run(path);
  ASSERT_TRUE(drawn) << "the window did not finish drawing";
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(label, path);
  EXPECT_TRUE(imageShown);
  EXPECT_FALSE(busyAfter);
  // Portrait: the box's height (3735 twips from its top of 30), centred across its width.
  const previews::FittedRect r = previews::FitPicture(30, 30, 3735, 5835, 600 * 15, 300 * 15, 100);
  // In twips the width is 3735 * 300 / 600 = 1867.5 and the left 30 + (5835 - 1867.5) / 2 =
  // 2013.75. Each of the four values is converted to pixels separately, so any rounding matches
  // only if it is done the same way here.
  EXPECT_EQ(imageRect, QRect(platform::TwipsToPixelsX(r.Left), platform::TwipsToPixelsY(r.Top),
                             platform::TwipsToPixelsX(r.Width), platform::TwipsToPixelsY(r.Height)));
  EXPECT_EQ(imageRect.height(), platform::TwipsToPixelsY(3735));
}

TEST_F(PictureWindowTest, APictureThatCannotBeLoadedIsReportedAndTheWindowStaysUsable) {
  struct Case {
    const char* what;
    QByteArray content;  // empty: no file at all
    const char* message;
  };
  const Case cases[] = {
      {"no file", {}, "Picture file not found."},
      {"not a picture", "just some text", "Image file type unknown."},
  };
  for (const Case& c : cases) {
    // Both rounds share one fixture, so the first round's message has to go before the count is
    // checked again.
    messages.clear();
    // The name ends in .gif in both cases, so the unknown type is found from the content and not
    // from the extension.
    const QString path = sandbox->Home() + "/broken.gif";
    QFile::remove(path);
    if (!c.content.isEmpty()) sandbox->Write(path, c.content);
    Run(path);
    ASSERT_TRUE(drawn) << c.what;
    ASSERT_EQ(messages.size(), 1u) << c.what;
    EXPECT_EQ(messages[0].text, QString::fromLatin1(c.message) + "\n" + path) << c.what << ": the path is named";
    EXPECT_EQ(messages[0].title, "File error.") << c.what;
    // After a failure the label keeps its loading text; the path replaces it only when the picture
    // was loaded.
    EXPECT_EQ(label, "Loading picture...") << c.what;
    EXPECT_FALSE(busyAfter) << c.what;
  }
}
