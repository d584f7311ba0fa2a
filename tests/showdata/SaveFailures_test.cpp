// Every show file the program writes keeps its previous content when the write fails, whatever
// step fails, and the failure is reported with its cause.
#include <cerrno>
#include <functional>

#include "FullDisk.h"
#include "ShowDataFixture.h"
#include "platform/AtomicFile.h"
#include "showdata/CustomShowFile.h"
#include "showdata/EffectSelection.h"
#include "showdata/RandomShow.h"
#include "showdata/SlideList.h"

using namespace vp::showdata;
using vp::core::CurrentSettings;

namespace {

// One step of every file write failing with `error`: the write itself, as a file system with
// no room (or no quota) left says it, or the sync to disk, as a failing device does.
class FailingStep {
 public:
  enum Step { Write, Sync };
  FailingStep(Step step, int error) : calls_(vp::platform::SystemFileWriteCalls()) {
    if (step == Write) {
      calls_.write = [error](int, const void*, std::size_t) -> ssize_t {
        errno = error;
        return -1;
      };
    } else {
      calls_.sync = [error](int) {
        errno = error;
        return -1;
      };
    }
    vp::platform::SetFileWriteCalls(&calls_);
  }
  ~FailingStep() { vp::platform::SetFileWriteCalls(nullptr); }

 private:
  vp::platform::FileWriteCalls calls_;
};

// Prepares one show that every writer in the table can save: the active name is the file the two
// HOLIDAY.CSS rows check, and slide 1 is the one the single-slide row saves.
class SaveFailureTest : public vp::test::ShowDataTest {
 protected:
  void SetUp() override {
    ShowDataTest::SetUp();
    CurrentSettings().ActiveShowName = "HOLIDAY.CSS";
    SlideList& list = CurrentSlideList();
    list.Clear();
    GrowSlideList();
    list[1].PicturePath = "/pics/a.gif";
    list[1].Delay = 10;
    CurrentRandomShow() = DefaultRandomShow();
  }
};

TEST_F(SaveFailureTest, EveryWriterKeepsThePreviousFileAndSaysWhy) {
  struct Writer {
    const char* name;
    const char* file;
    std::function<int()> save;
    const char* prefix;  // of the message, before the error text
  };
  const Writer writers[] = {
      {"custom show", "HOLIDAY.CSS", [] { return SaveCustomShow(); }, "Error Saving data "},
      {"single slide", "HOLIDAY.CSS", [] { return SaveSingleSlide(1); }, "Error Saving data "},
      {"random show", "vuemonts.rss", [] { return SaveRandomShow(); }, ""},
      {"effect selection", "vmplay52.eff", [] { return WriteEffectSelection(EffectFlags{}); }, "Error Saving data "},
  };
  struct Fault {
    const char* name;
    std::function<std::shared_ptr<void>()> begin;
    int error;
    const char* text;
  };
  const Fault faults[] = {
      {"file size limit", [] { return std::make_shared<vp::test::FullDisk>(); }, 61, "Disk full"},
      {"no space left", [] { return std::make_shared<FailingStep>(FailingStep::Write, ENOSPC); }, 61, "Disk full"},
      {"quota used up", [] { return std::make_shared<FailingStep>(FailingStep::Write, EDQUOT); }, 61, "Disk full"},
      {"failing device", [] { return std::make_shared<FailingStep>(FailingStep::Write, EIO); }, 57, "Device I/O error"},
      {"failing sync", [] { return std::make_shared<FailingStep>(FailingStep::Sync, EIO); }, 57, "Device I/O error"},
  };
  for (const Writer& w : writers) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(w.name) + ", " + f.name);
      messages.clear();
      WriteProgramFile(w.file, "the previous content");
      int status = 0;
      {
        const std::shared_ptr<void> fault = f.begin();
        status = w.save();
      }
      EXPECT_EQ(status, f.error);
      EXPECT_EQ(Texts(), QStringList{QString::fromLatin1(w.prefix) + f.text});
      EXPECT_EQ(ReadProgramFile(w.file), "the previous content");
      EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).filter(".vp-save"), QStringList());
    }
  }
}

}  // namespace
