/*
 * Exercises the form layer with real Qt widgets: showing, modal runs, control arrays, waits, help,
 * accessibility and text reading. Modal runs need no person, because a responder registered
 * beforehand receives the form and presses its buttons, deletes its owner or sends keys. Where
 * timing matters, zero or short timers are queued first and fire inside the event loop that the
 * tested call runs. Responders, settings and the help window are shared by the whole process, so
 * tests that change responders hold a guard that clears them on exit.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QPointer>
#include <QTimer>

#include "Sandbox.h"
#include "controls/FxLabel.h"
#include "core/Settings.h"
#include "forms/ControlArray.h"
#include "forms/DataFiles.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/HelpWindow.h"
#include "forms/HubFlags.h"
#include "forms/ModalRun.h"
#include "forms/Style.h"
#include "forms/TextFiles.h"
#include "forms/Waits.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "Waits.h"

using namespace vp;

namespace {

// A small dialog with an OK and a Cancel button, counting its Load and Activate events.
class Probe : public forms::Form {
 public:
  explicit Probe(QWidget* parent = nullptr) : Form(parent, "Probe") {
    SetOuterSize(300, 200);
    ok = forms::AddButton(this, "OK", "&Ok", {10, 10, 80, 24}, forms::FormFont());
    cancel = forms::AddButton(this, "Cancel", "&Cancel", {100, 10, 80, 24}, forms::FormFont());
    SetCancelButton(cancel);
    // The answer is stored before Unload, since unloading ends the run and the form may be deleted
    // as a result.
    connect(ok, &QPushButton::clicked, this, [this] { answer = 1, Unload(); });
    connect(cancel, &QPushButton::clicked, this, [this] { answer = 2, Unload(); });
  }
  // An answer of 0 means that neither button was pressed; Ok gives 1 and Cancel 2.
  int loads = 0, activations = 0, answer = 0;
  QPushButton* ok;
  QPushButton* cancel;

 protected:
  void Load() override { ++loads; }
  void Activate() override { ++activations; }
};

// Clears both responders even when an ASSERT leaves the test early. The lambdas capture locals by
// reference, so one left registered would act on dead variables in a later test.
struct ResponderGuard {
  ~ResponderGuard() {
    forms::SetModalResponder({});
    platform::SetMessageResponder({});
  }
};

}  // namespace

TEST(Form, OuterSizeCentringLoadOnceAndNoWayOutButItsButtons) {
  Probe form;
  // The size given to SetOuterSize includes the frame, while size() is the client area, hence the
  // subtraction.
  EXPECT_EQ(form.size(), QSize(300 - forms::kFrameWidth, 200 - forms::kFrameHeight));
  form.show();
  // The second show must not run Load again.
  form.show();
  EXPECT_EQ(form.loads, 1);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // 150 and 100 are half the outer size of 300 by 200, so the sum is the middle of the framed
  // window. Two pixels of tolerance absorb rounding.
  EXPECT_NEAR(form.x() + 150, screen.center().x(), 2);
  EXPECT_NEAR(form.y() + 100, screen.center().y(), 2);
  EXPECT_FALSE(form.close()) << "a window without a window menu closes only through its own buttons";
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Form, ModalRunsAreAnsweredThroughTheirButtonsAndEscPressesCancel) {
  ResponderGuard guard;
  struct Case {
    std::function<void(Probe&)> act;
    int answer;
  };
  const Case cases[] = {
      {[](Probe& p) { p.ok->click(); }, 1},
      {[](Probe& p) { p.cancel->click(); }, 2},
      {[](Probe& p) { QTest::keyClick(&p, Qt::Key_Escape); }, 2},
  };
  for (const Case& c : cases) {
    // The cast holds because the only form run in this loop is a Probe. The responder is replaced
    // in each round, so the captured case is the current one.
    forms::SetModalResponder([&c](forms::Form& f) { c.act(static_cast<Probe&>(f)); });
    forms::Modal<Probe> dialog;
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(dialog->answer, c.answer);
    EXPECT_EQ(dialog->loads, 1);
  }
}

TEST(Form, AModalRunEndsSafelyWhenItsOwnerGoesAway) {
  ResponderGuard guard;
  auto* owner = new QWidget;
  owner->show();
  // Deleting the owner also deletes the dialog, its child, in the middle of the run. Run must then
  // report false and the handle must read null instead of dangling.
  forms::SetModalResponder([owner](forms::Form&) { delete owner; });
  forms::Modal<Probe> dialog(owner);
  EXPECT_FALSE(dialog.Run());
  EXPECT_EQ(dialog.get(), nullptr);
}

// Its Activate runs the events, as the title screen's does; a button pressed meanwhile unloads it.
class PumpingProbe : public Probe {
 public:
  bool* stillThereAfterTheEvents = nullptr;

 protected:
  void Activate() override {
    // Without a place to report to, Activate does nothing. The pointer is cleared after the first
    // report, so a further activation returns here and does not pump events again.
    if (!stillThereAfterTheEvents) return;
    // The guarded pointer is a local, so it can still be tested if the form is deleted during the
    // sleep, when reading a member would not be allowed.
    const QPointer<PumpingProbe> self(this);
    QTimer::singleShot(0, cancel, [this] { cancel->click(); });
    platform::SleepInEventLoop(100);
    *std::exchange(stillThereAfterTheEvents, nullptr) = !self.isNull();
  }
};

TEST(Form, UnloadedWhileItsActivateRunsTheEventsItGoesOnlyAfterActivateReturns) {
  bool stillThere = false;
  // The test never deletes this form: unloading it does, and the guarded pointer turning null is
  // what the wait looks for.
  QPointer<PumpingProbe> form = new PumpingProbe;
  form->stillThereAfterTheEvents = &stillThere;
  form->show();
  ASSERT_TRUE(test::WaitFor("the form to be unloaded and deleted", 10, [&] { return form.isNull(); }));
  EXPECT_TRUE(stillThere) << "the form was deleted under its own Activate";
}

TEST(Form, AModalRunUnloadedFromANestedLoopOfItsOwnHandlerStillGivesItsResult) {
  ResponderGuard guard;
  // A handler of the dialog waits in a loop of its own (a preview drawing); Ok comes meanwhile.
  forms::SetModalResponder([](forms::Form& f) {
    const QPointer<Probe> p = static_cast<Probe*>(&f);
    // The click is queued, so it arrives inside the nested loop below and unloads the dialog while
    // this handler is still on the stack.
    QTimer::singleShot(0, p, [p] { p->ok->click(); });
    platform::SleepInEventLoop(100);
    if (p) p->answer += 10;  // the handler goes on with its dialog
  });
  forms::Modal<Probe> dialog;
  ASSERT_TRUE(dialog.Run()) << "the dialog was deleted under its own handler";
  // Ok sets 1 during the nested loop and the handler then adds 10. Any other value means that one
  // of the two steps was lost or came in the wrong order.
  EXPECT_EQ(dialog->answer, 11);
}

TEST(Form, AFinishedModalRunLeavesItsDialogToTheCallerWhileItRunsTheEvents) {
  ResponderGuard guard;
  // Declared before the dialog handle, so it is destroyed after it and cannot take the dialog away
  // first.
  QWidget owner;
  owner.show();
  forms::SetModalResponder([](forms::Form& f) { static_cast<Probe&>(f).ok->click(); });
  forms::Modal<Probe> dialog(&owner);
  ASSERT_TRUE(dialog.Run());
  // The owner becomes active again while the caller runs the events (a wait of its own):
  // the dialog is not deleted under that, only by the caller.
  platform::SleepInEventLoop(50);
  ASSERT_NE(dialog.get(), nullptr);
  EXPECT_EQ(dialog->answer, 1);
}

TEST(ControlArray, MembersAreNamedByIndexAndShareOneHandler) {
  QWidget parent;
  forms::ControlArray<QPushButton> Help("Help");
  // The indexes leave a gap on purpose: 3 was never added, so looking it up must give null. The
  // parent widget owns the buttons.
  for (int i : {0, 1, 2, 5}) Help.Add(i, new QPushButton(QString::number(i), &parent));
  EXPECT_EQ(Help(5)->objectName(), "Help(5)");
  EXPECT_EQ(Help(3), nullptr);
  std::vector<int> clicked;
  Help.OnClick(&parent, [&clicked](int i) { clicked.push_back(i); });
  Help(2)->click();
  Help(5)->click();
  EXPECT_EQ(clicked, (std::vector<int>{2, 5}));
}

TEST(Waits, TheEditorWaitEndsWhenTheFlagClearsAndTheBusyPointerBalances) {
  const vp::test::Within back("the editor wait returning", 15);
  bool returned = false;
  bool waitingAfterARewrite = false;
  // Must be set before the wait starts, or there would be nothing to wait for.
  forms::Hub().EditorOpen = true;
  // A write that leaves the flag set wakes the wait, which goes on.
  QTimer::singleShot(30, [&] {
    forms::Hub().EditorOpen = true;
    // Runs on a later turn of the loop, once the wait has had its chance to react to the write.
    // Had the wait ended at the rewrite, this would not have run inside it and the flag would stay
    // false.
    QTimer::singleShot(0, [&] { waitingAfterARewrite = !returned; });
  });
  QTimer::singleShot(60, [] { forms::Hub().EditorOpen = false; });
  forms::WaitWhileEditorOpen();
  returned = true;
  EXPECT_TRUE(waitingAfterARewrite);
  EXPECT_FALSE(forms::Hub().EditorOpen);

  forms::SetBusyPointer();
  forms::SetBusyPointer();
  EXPECT_TRUE(forms::BusyPointerShown());
  // One call undoes both earlier ones: the busy pointer is a state, not a count. Qt stacks
  // override cursors, so a second one pushed above would still be found by the last check.
  forms::SetNormalPointer();
  EXPECT_FALSE(forms::BusyPointerShown());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A sender that announces each step of its work; `steps` is what the waiter looks at.
class Stepper : public QObject {
  Q_OBJECT

 public:
  int steps = 0;
  void Step() {
    // Counted before the signal goes out, so a waiter that looks during the signal already sees
    // the new step.
    ++steps;
    emit Stepped();
  }

 signals:
  void Stepped();
};

TEST(Waits, WaitForSignalLooksAgainAtEachSignalAndEndsWhenTheSenderGoes) {
  const vp::test::Within back("WaitForSignal returning", 15);
  Stepper stepper;
  // Three steps, each from the event loop: the wait must see the third, not end at the first.
  for (int i = 0; i < 3; ++i) QTimer::singleShot(0, &stepper, &Stepper::Step);
  forms::WaitForSignal(&stepper, &Stepper::Stepped, [&stepper] { return stepper.steps >= 3; });
  EXPECT_EQ(stepper.steps, 3);

  auto* leaving = new Stepper;
  QTimer::singleShot(0, leaving, [leaving] { leaving->deleteLater(); });
  // The condition is never true, so only the deletion of the sender can end this wait.
  forms::WaitForSignal(leaving, &Stepper::Stepped, [] { return false; });
}

TEST(HelpWindow, OpensTheFileOfTheProgramFolderAtItsKeywordAndSaysSoWhenItIsMissing) {
  ResponderGuard guard;
  test::Sandbox box;
  core::CurrentSettings().ProgramFolder = box.ProgramFolder();
  std::vector<QString> messages;
  // Records the text and answers at once, so the report of a missing file does not stop the test.
  platform::SetMessageResponder([&messages](const platform::MessageRequest& r) {
    messages.push_back(r.text);
    return platform::MsgOk;
  });
  box.Write("programs/VMPLEXA.HLP", "");  // elsewhere: not found
  forms::SetProgramDataFolder(box.Home() + "/no-data");  // nor shipped with the program
  forms::ShowHelp("Border");
  forms::SetProgramDataFolder({});
  ASSERT_EQ(messages.size(), 1u) << "a missing help file must be reported";
  EXPECT_TRUE(messages[0].contains("vmplexa.hlp"));

  QString body = "<h1><a name=\"Contents\"></a>Contents</h1>";
  // The filler puts the second heading far below the first.
  for (int i = 0; i < 200; ++i) body += "<p>line</p>";
  body += "<h1><a name=\"Global Options\"></a>Global Options</h1><p>options</p>";
  // Write takes a path relative to the sandbox home, so the home and its separator are cut off:
  // with a home of /h, /h/prog/ becomes prog/. The mixed case of the name is deliberate, as the
  // lookup must find the file however its letters are written.
  box.Write(box.ProgramFolder().mid(box.Home().size() + 1) + "VmPlexa.HLP", body.toUtf8());
  forms::ShowHelp("Global Options");
  // Still the one message from the first call, so the second call found its file.
  EXPECT_EQ(messages.size(), 1u);
  auto& help = forms::HelpWindow::Instance();
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(help.Keyword(), "Global Options");
  EXPECT_TRUE(help.property("vpNotAForm").toBool()) << "an open help window must not keep the program running";
  help.close();
}

TEST(HelpWindow, HelpOpenedFromAModalDialogTakesKeysBesideIt) {
  ResponderGuard guard;
  test::Sandbox box;
  core::CurrentSettings().ProgramFolder = box.ProgramFolder();
  QString body = "<h1><a name=\"Delay\"></a>Delay</h1>";
  // Enough lines to overflow the window; a page that fits would leave the scroll bar at 0 whatever
  // the key did.
  for (int i = 0; i < 300; ++i) body += "<p>line</p>";
  box.Write(box.ProgramFolder().mid(box.Home().size() + 1) + "vmplexa.hlp", body.toUtf8());
  auto& help = forms::HelpWindow::Instance();
  for (const bool openedBefore : {false, true}) {
    SCOPED_TRACE(openedBefore ? "help opened before the dialog" : "help opened from the dialog");
    if (openedBefore) forms::ShowHelp("Delay");
    // Stays at -1 if the responder never ran, which also fails the check below.
    int scrolled = -1;
    forms::SetModalResponder([&](forms::Form& dialog) {
      if (!openedBefore) forms::ShowHelp("Delay", &dialog);
      // Both rounds use the same help window, so the position left by an earlier round is reset
      // before the key is sent.
      help.Browser()->verticalScrollBar()->setValue(0);
      help.Browser()->setFocus();
      // As a person's keys arrive: through the window, where a modal run would hold them back.
      QTest::keyClick(help.windowHandle(), Qt::Key_PageDown);
      scrolled = help.Browser()->verticalScrollBar()->value();
      // Ends the modal run, and comes after the scroll position is read because the key must be
      // tried while the dialog is still open.
      dialog.Unload();
    });
    Probe dialog;
    ASSERT_TRUE(forms::RunModal(&dialog));
    EXPECT_GT(scrolled, 0) << "the help window did not take the key while the dialog was open";
    help.close();
  }
}

TEST(Accessibility, OurOwnLabelIsStaticTextNamedByItsCaption) {
  forms::InstallFormStyle();
  QWidget parent;
  auto* label = new controls::FxLabel(&parent);
  label->setCaption("Vuemont");
  // Qt keeps the interface in its own cache, so the test must not delete it.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::StaticText);
  EXPECT_EQ(face->text(QAccessible::Name), "Vuemont");
}

// A text file longer than its limit shows its whole lines up to the limit, never a line cut in
// two, nor a character cut in the middle of its bytes.
TEST(TextFiles, AFileOverItsLimitStopsAtItsLastWholeLine) {
  test::Sandbox box;
  struct Case {
    const char* what;
    QByteArray content;
    // Counted in bytes, not characters or lines.
    qint64 limit;
    QStringList lines;
    bool truncated;
  };
  // In the first case two lines with their ends take 10 bytes, so a limit of 12 reaches "th" and
  // that piece is dropped. In the second, 8 bytes end exactly at a line end, yet the file goes on
  // and counts as truncated. In the third, the ninth byte is the first half of a letter. In the
  // last, the tab becomes a space and the control character vanishes; its literal is split because
  // "\x01c" would be read as a single escape.
  const Case cases[] = {
      {"cut inside the third line", "one\r\ntwo\r\nthree\r\n", 12, {"one", "two"}, true},
      {"cut just after a line end", "one\ntwo\nthree\n", 8, {"one", "two"}, true},
      {"cut inside a letter of two bytes", "caf\xc3\xa9\nzw\xc3\xb6lf\n", 9, {"caf\u00e9"}, true},
      {"exactly the limit", "one\ntwo\n", 8, {"one", "two"}, false},
      {"within the limit, no last line end", "one\ntwo", 100, {"one", "two"}, false},
      {"control characters and tabs", "a\tb\x01" "c\n", 100, {"a bc"}, false},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file, and Write returns the path to read.
    const forms::TextLines text = forms::ReadTextLines(box.Write("notes.txt", c.content), c.limit);
    EXPECT_TRUE(text.Opened) << c.what;
    EXPECT_EQ(text.Lines, c.lines) << c.what;
    EXPECT_EQ(text.Truncated, c.truncated) << c.what;
  }
}

#include "Forms_test.moc"
