/*
 * Pins the dialogs' picture filter to its exact text and order, and requires the help file to name
 * the same formats.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "showdata/PicturePatterns.h"

namespace {

using namespace vp::showdata;

// The dialogs offer, and the help lists, what the search finds.
TEST(PicturePatterns, TheDialogsAndTheHelpFollowTheTable) {
  EXPECT_EQ(PictureFilter(), "*.gif;*.jpg;*.bmp;*.dib;*.pcx;*.tga;*.tif;*.tiff;*.wmf;*.jpeg;*.jpe;*.png;*.webp;"
                             "*.heic;*.heif;*.avif;*.jxl");
  QFile help(vp::test::SourceDir() + "/data/vmplexa.hlp");
  ASSERT_TRUE(help.open(QIODevice::ReadOnly));
  // Whitespace runs become single spaces, so a list wrapped over several lines still matches.
  const QString text = QString::fromUtf8(help.readAll()).simplified();
  EXPECT_TRUE(text.contains(PictureFormatsText())) << PictureFormatsText().toStdString();
}

}  // namespace
