/*
 * Gives the show data tests a common start: sandboxed paths, reset settings and show data, and a
 * responder that answers each message box with OK and records it. Tests then compare Texts() with
 * the messages they expect.
 */
#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "QtPrinters.h"
#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "showdata/ShowDataState.h"

namespace vp::test {

// A fresh HOME with its program folder, default settings, and every message answered and kept.
class ShowDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::InitPaths();
    core::CurrentSettings() = core::Settings();
    core::LoadSettings();
    // Folder() comes from the settings, so they must be loaded before this.
    platform::EnsureFolder(Folder());
    showdata::ResetShowData();
    platform::SetMessageResponder([this](const platform::MessageRequest& r) {
      messages.push_back(r);
      return int(platform::MsgOk);
    });
  }
  // The responder captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { platform::SetMessageResponder(nullptr); }

  QString Folder() const { return core::CurrentSettings().ProgramFolder; }
  QString WriteProgramFile(const QString& name, const QByteArray& content) const {
    return box.Write(Folder() + name, content);
  }
  QByteArray ReadProgramFile(const QString& name) const { return Sandbox::Read(Folder() + name); }
  QStringList Texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
  }

  // Constructed before SetUp runs, so the paths are set up with the sandbox in place.
  Sandbox box;
  std::vector<platform::MessageRequest> messages;
};

}  // namespace vp::test
