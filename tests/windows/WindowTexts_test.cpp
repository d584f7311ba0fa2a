// Every window of the main program that exists, in the typical state the window sheet shows it
// in: no text clipped by its control or drawn outside it.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TextFit.h"
#include "WindowCatalogue.h"

namespace {

TEST(Windows, EveryTextOfEveryWindowFitsItsControl) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const vp::sheet::SheetScene scene = vp::sheet::PrepareScene(root.path());
  ASSERT_FALSE(vp::sheet::WindowCatalogue().empty());
  for (const auto& entry : vp::sheet::WindowCatalogue()) {
    SCOPED_TRACE(entry.Name.toStdString());
    QWidget* window = entry.Make(scene);
    ASSERT_NE(window, nullptr);
    vp::sheet::RenderWindow(window);
    EXPECT_EQ(vp::test::TextFitReport(window).toStdString(), "");
    delete window;
  }
}

}  // namespace
