#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "Sandbox.h"
#include "Waits.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "forms/ModalRun.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

namespace vp::test {

// A sandbox with its own settings file, the messages shown recorded (and answered with
// `answer`), and the modal dialogs that open answered by `respond`, which sees each of them.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox = std::make_unique<Sandbox>();
    core::InitPaths();
    core::SetSettingsVariant(core::SettingsVariant::Main);
    core::CurrentSettings() = core::Settings();
    core::LoadSettings();
    platform::SetMessageResponder([this](const platform::MessageRequest& r) {
      messages.push_back(r);
      return answer;
    });
    forms::SetModalResponder([this](forms::Form& f) {
      opened.push_back(f.objectName());
      if (respond) respond(f);
    });
  }
  void TearDown() override {
    platform::SetMessageResponder({});
    forms::SetModalResponder({});
    forms::SetDialogResponder({});
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !w->property("vpNotAForm").toBool()) w->hide();
    sandbox.reset();
  }

  // Writes keys into the settings file (creating it) and loads the settings from it.
  void StoreSettings(const std::vector<std::pair<QString, QString>>& values) {
    platform::ProfileFile ini(core::SettingsFilePath());
    ini.Load();
    for (const auto& [k, v] : values) ini.SetValue(core::kSettingsSection, k, v);
    platform::EnsureFolder(platform::WindowsFolder());
    ASSERT_TRUE(ini.Save());
    core::LoadSettings();
  }
  // The stored text of a key as it stands in the file (blanks kept), or "<absent>".
  static QString Stored(const QString& key) {
    QFile file(core::SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<absent>");
    for (const QString& line : QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"))) {
      const int eq = line.indexOf(QLatin1Char('='));
      if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return QStringLiteral("<absent>");
  }
  // The texts of the messages shown, in order.
  QStringList MessageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
  }
  // Waits, processing events, until `done()`; fails the test saying `what` did not happen.
  static void WaitFor(const std::function<bool()>& done, const char* what, double seconds = 10) {
    ASSERT_TRUE(test::WaitFor(what, seconds, done));
  }

  std::unique_ptr<Sandbox> sandbox;
  std::vector<platform::MessageRequest> messages;
  std::vector<QString> opened;
  std::function<void(forms::Form&)> respond;
  int answer = platform::MsgOk;
};

}  // namespace vp::test
