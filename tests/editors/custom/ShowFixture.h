#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

#include "QtPrinters.h"
#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "forms/HubFlags.h"
#include "forms/ModalRun.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "showdata/CustomShowFile.h"
#include "showdata/ShowDataState.h"
#include "showdata/SlideList.h"


namespace vp::test {

// A fresh program folder, default settings, an empty show in memory, and every message kept and
// answered: from `answers` while it holds any, otherwise with the message's default button.
class ShowTest : public ::testing::Test {
 public:
  void SetUp() override {
    core::InitPaths();
    core::CurrentSettings() = core::Settings();
    core::LoadSettings();
    folder_ = core::CurrentSettings().ProgramFolder;
    platform::EnsureFolder(folder_);
    core::CurrentSettings().RandomFlag = 0;
    forms::Hub() = forms::HubFlags();
    showdata::ResetShowData();
    platform::SetMessageResponder([this](const platform::MessageRequest& r) {
      messages.push_back(r);
      if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
      }
      return DefaultAnswer(r);
    });
  }
  void TearDown() override {
    platform::SetMessageResponder(nullptr);
    forms::SetModalResponder(nullptr);
    forms::SetDialogResponder(nullptr);
  }

  static int DefaultAnswer(const platform::MessageRequest& r) {
    using platform::MsgButtons;
    if (r.buttons == MsgButtons::YesNo) return r.defaultButton == 1 ? platform::MsgYes : platform::MsgNo;
    return platform::MsgOk;
  }

  QString Folder() const { return folder_; }
  QString& ActiveName() { return core::CurrentSettings().ActiveShowName; }
  showdata::SlideList& Slides() { return showdata::CurrentSlideList(); }

  // Slide n of a made-up show: every field tells its slide apart.
  static showdata::Slide MadeSlide(int n) {
    showdata::Slide s;
    s.PicturePath = QStringLiteral("/pictures/picture%1.jpg").arg(n);
    s.Description = QStringLiteral("Slide %1").arg(n);
    s.Delay = static_cast<std::int16_t>(n + 1);
    s.Effect = static_cast<std::int16_t>(n % 114);
    s.Speed = static_cast<std::int16_t>(n * 2);
    s.AudioPath = QStringLiteral("/sounds/sound%1.wav").arg(n);
    s.AudioLoop = static_cast<std::int16_t>(n % 2);
    return s;
  }
  // Puts a show of `count` made-up slides into memory.
  void MakeShow(int count) {
    Slides().Clear();
    for (int n = 1; n <= count; ++n) {
      showdata::GrowSlideList();
      Slides()[n] = MadeSlide(n);
    }
  }
  // Writes a show of `count` made-up slides as `name` in the program folder; memory is left empty.
  void WriteShow(const QString& name, int count) {
    MakeShow(count);
    const QString active = ActiveName();
    ActiveName() = name;
    ASSERT_EQ(showdata::SaveCustomShow(), 0);
    ActiveName() = active;
    Slides().Clear();
  }
  QStringList ProgramFiles() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
  QStringList Texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
  }

  // A program folder no one can write to, root included: its parent is a plain file.
  QString UnwritableFolder() const { return box.Write(QStringLiteral("plainfile"), "x") + QStringLiteral("/sub/"); }

  Sandbox box;
  QString folder_;
  std::vector<platform::MessageRequest> messages;
  std::deque<int> answers;
};

}  // namespace vp::test
