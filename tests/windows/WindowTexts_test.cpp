// Every window of the main program that exists, in the typical state the window sheet shows it
// in: no text clipped by its control or drawn outside it.
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "TextFit.h"
#include "WindowCatalogue.h"
#include "forms/DataFiles.h"
#include "forms/HelpWindow.h"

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

// The button of `window` that reads "Help" (with or without its mnemonic), or says so to the
// screen reader when it shows a picture.
QAbstractButton* HelpButton(QWidget* window) {
  for (auto* button : window->findChildren<QAbstractButton*>()) {
    QString said = button->text().isEmpty() ? button->accessibleName() : button->text();
    if (said.remove('&').trimmed() == QLatin1String("Help")) return button;
  }
  return nullptr;
}

// Every Help button opens the shipped help file at its own topic, and the topic is there.
TEST(Windows, EveryHelpButtonOpensItsTopicOfTheHelpFile) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const vp::sheet::SheetScene scene = vp::sheet::PrepareScene(root.path());
  const QString path = vp::forms::FindProgramFile(vp::forms::kHelpFileName);
  ASSERT_FALSE(path.isEmpty()) << "the help file is shipped";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(file.readAll());
  const struct {
    const char* window;
    const char* keyword;
  } cases[] = {
      {"FrmTitle", "Contents"},   {"frmoptions", "Global Options"}, {"FrmBorder", "Border"},
      {"create_sequence", "Custom"}, {"Add_files", "Custom"},        {"cus_add2", "Custom"},
      {"delays", "Delay"},        {"wav", "Audio"},                 {"r_andom", "Random"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_TRUE(help.contains(QString("<a name=\"%1\">").arg(c.keyword))) << "no topic " << c.keyword << " in the help file";
    const vp::sheet::CatalogueEntry* entry = nullptr;
    for (const auto& e : vp::sheet::WindowCatalogue())
      if (e.Name == QLatin1String(c.window)) entry = &e;
    ASSERT_NE(entry, nullptr);
    const std::unique_ptr<QWidget> window(entry->Make(scene));
    ASSERT_NE(window, nullptr);
    window->show();
    QAbstractButton* button = HelpButton(window.get());
    ASSERT_NE(button, nullptr) << "no Help button";
    auto& helpWindow = vp::forms::HelpWindow::Instance();
    helpWindow.hide();
    button->click();
    EXPECT_TRUE(helpWindow.isVisible());
    EXPECT_EQ(helpWindow.Keyword(), QLatin1String(c.keyword));
    helpWindow.hide();
  }
}

}  // namespace
