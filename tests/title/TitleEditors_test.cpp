// The title screen with the program's own editors: it steps aside while one is open and is back,
// its show list refreshed, however the editor was left.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "DialogFixture.h"
#include "editors/custom/create_sequence.h"
#include "editors/random/r_andom.h"
#include "forms/HubFlags.h"
#include "title/FrmTitle.h"
#include "title/TitleLinks.h"

namespace vp::title {
namespace {

class TitleEditorsTest : public test::DialogTest {
 protected:
  // The links are saved before a test puts its own openers in. InfoBox at 1 keeps the modal
  // information box from coming up over the title.
  void SetUp() override {
    DialogTest::SetUp();
    saved = Links();
    core::CurrentSettings().InfoBox = 1;
    QDir().mkpath(core::CurrentSettings().ProgramFolder);
  }
  // Puts back the state shared by the whole process, so the next test starts from the defaults.
  // The title may already be gone; the QPointer is then null and deleting it does nothing.
  void TearDown() override {
    Links() = saved;
    forms::Hub() = forms::HubFlags();
    delete title;
    DialogTest::TearDown();
  }

  // The editor that `open` shows is left by `leave` once it is the active window; what the title
  // looked like meanwhile is kept.
  template <typename Editor>
  std::function<void()> Opener(Editor* (*open)(), std::function<void(Editor&)> leave) {
    // The opener runs inside the title's button click and must return while the editor is still
    // open. The zero timer therefore puts the leaving off to the next turn of the event loop, and
    // having the editor as its context cancels it if the editor is destroyed first.
    return [this, open, leave] {
      QPointer<Editor> editor = open();
      QTimer::singleShot(0, editor, [this, editor, leave] {
        ASSERT_TRUE(test::WaitFor("the editor active", 10, [&] { return !editor || editor->isActiveWindow(); }));
        titleShownMeanwhile = title && title->isVisible();
        editorOpenMeanwhile = forms::Hub().EditorOpen;
        leave(*editor);
      });
      opened = editor;
    };
  }

  TitleLinks saved;
  QPointer<FrmTitle> title;
  QPointer<forms::Form> opened;
  // Both flags start at the value that fails the test, so an editor step that never ran cannot
  // pass unnoticed.
  bool titleShownMeanwhile = true;
  bool editorOpenMeanwhile = false;
};

TEST_F(TitleEditorsTest, TheTitleStepsAsideForEitherEditorAndIsBackHoweverItWasLeft) {
  using editors::create_sequence;
  using editors::r_andom;
  struct Case {
    const char* what;
    // Chooses both the RandomFlag and the opener slot that gets filled.
    bool random;
    std::function<void()> opener;
  };
  const Case cases[] = {
      {"random, Ok", true, Opener<r_andom>(&editors::OpenRandomEditor, [](r_andom& e) { e.SSCommand8->click(); })},
      {"random, Cancel", true, Opener<r_andom>(&editors::OpenRandomEditor, [](r_andom& e) { e.SSCommand9->click(); })},
      {"custom, Save & Exit", false,
       Opener<create_sequence>(&editors::OpenCustomEditor, [](create_sequence& e) { e.SSCommand1_Click(20); })},
      {"custom, Cancel", false,
       Opener<create_sequence>(&editors::OpenCustomEditor, [](create_sequence& e) { e.SSCommand1_Click(23); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew in each round, so that a round does not start from what the editor saved in the
    // one before.
    QFile show(core::CurrentSettings().ProgramFolder + "Garden.css");
    ASSERT_TRUE(show.open(QIODevice::WriteOnly));
    show.write("\"Vuemont Plexa\",,,,,,,0\r\n");
    show.close();
    core::CurrentSettings().RandomFlag = c.random ? 1 : 0;
    core::CurrentSettings().ActiveShowName = "Garden.css";
    // The other slot stays empty: if the title asked for the wrong editor, nothing would open and
    // the checks on the two flags would fail.
    if (c.random)
      SetEditorOpeners(c.opener, {});
    else
      SetEditorOpeners({}, c.opener);
    title = new FrmTitle;
    title->show();
    title->SSCommand4->click();  // returns once the editor has closed
    EXPECT_FALSE(titleShownMeanwhile) << "the title screen is hidden while the editor is open";
    EXPECT_TRUE(editorOpenMeanwhile);
    // A null pointer means the editor is already destroyed; otherwise it must at least be on its
    // way out.
    EXPECT_TRUE(!opened || opened->IsUnloading()) << "the editor was left";
    EXPECT_FALSE(forms::Hub().EditorOpen);
    EXPECT_TRUE(title->isVisible()) << "the title screen is back";
    EXPECT_EQ(title->Combo1->currentText(), QStringLiteral("Garden.css")) << "the chosen show is still chosen";
    delete title;
    // Back to the failing values, or the next round would pass on this round's results.
    titleShownMeanwhile = true;
    editorOpenMeanwhile = false;
  }
}

}  // namespace
}  // namespace vp::title
