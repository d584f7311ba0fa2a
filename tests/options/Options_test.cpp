// The global options: silent while loading, the notices, the slider, "Block" and its speed
// window, the border and password buttons, and "Ok" saving without losing other keys.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "DialogFixture.h"
#include "options/FrmBorder.h"
#include "options/dspeed.h"
#include "options/frmoptions.h"
#include "saver/Password.h"

namespace vp::dialogs {
namespace {

using Options = forms::Modal<frmoptions>;

class OptionsTest : public test::DialogTest {
 protected:
  // Opens the options, lets `act` work on the open dialog, then presses "Ok".
  void Run(const std::function<void(frmoptions&)>& act) {
    // The handler keeps its own copy of act but reaches inner through this, so a test may set
    // inner at any time before the dialog it answers opens. The handler also stays in place after
    // Run returns and can still answer a window that opens late.
    respond = [act, this](forms::Form& f) {
      if (auto* o = qobject_cast<frmoptions*>(&f)) {
        act(*o);
        // Pressing Ok straight after act means that the settings are already stored when Run
        // returns, so tests read them with Stored. What the dialog shows has to be captured inside
        // act.
        o->SSCommand3->click();
      } else if (inner) {
        inner(f);
      }
    };
    Options options;
    ASSERT_TRUE(options.Run());
  }
  std::function<void(forms::Form&)> inner;  // answers the dialogs the options open
};

// The option buttons that are selected, by number.
std::vector<int> Selected(frmoptions& o) {
  std::vector<int> on;
  // Counting upwards gives an ascending list, so the expected lists must be written in that order
  // too.
  for (int i = 1; i <= 15; ++i)
    if (o.Option(i)->isChecked()) on.push_back(i);
  return on;
}

TEST_F(OptionsTest, OpeningRaisesNoNoticeNorTheSpeedWindowAndShowsTheStoredChoices) {
  struct Case {
    std::vector<std::pair<QString, QString>> stored;
    std::vector<int> selected;
    bool border;
  };
  // Each case lists only what differs from the full set stored at the top of the loop. In the
  // third case "Dissolve Type" goes from 1 to 0, which moves the selection from button 6 to button
  // 5 and leaves the other groups as they were.
  const Case cases[] = {
      {{}, {2, 3, 6, 8, 11, 12, 15}, true},  // the defaults
      {{{"mgrain_mode", " 1"}, {"Presentation_Mode", " 1"}, {"Dissolve Type", " 2"}, {"C_Random", " 1"},
        {"Scale_Flag", " 0"}, {"Audio Mix", " 0"}, {"Cancel Mode", " 4"}, {"Show Border", " 0"}},
       {1, 4, 7, 9, 10, 13, 14}, false},
      {{{"Dissolve Type", " 0"}, {"Cancel Mode", " 9"}}, {2, 3, 5, 8, 11, 12, 15}, true},
      // Values no choice stands for leave their group empty.
      {{{"Dissolve Type", " 7"}, {"Cancel Mode", " 5"}, {"Show Border", "-1"}}, {2, 3, 8, 11, 12}, false},
  };
  for (const Case& c : cases) {
    // Settings carry over from one case to the next, since Ok saves them, so every key a case may
    // change is first put back.
    StoreSettings({{"mgrain_mode", " 0"}, {"Presentation_Mode", " 0"}, {"Dissolve Type", " 1"}, {"C_Random", " 0"},
                   {"Scale_Flag", " 1"}, {"Audio Mix", " 1"}, {"Cancel Mode", " 9"}, {"Show Border", " 1"}});
    StoreSettings(c.stored);
    messages.clear();
    opened.clear();
    std::vector<int> selected;
    bool border = false;
    Run([&](frmoptions& o) {
      selected = Selected(o);
      border = o.Check1->isChecked();
    });
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(border, c.border);
    EXPECT_TRUE(messages.empty()) << "a notice while loading: " << messages.front().title.toStdString();
    // Comparing the whole list also catches the options being opened twice. The default case
    // matters most here, because it selects button 6, the one whose mouse click opens the speed
    // window.
    EXPECT_EQ(opened, std::vector<QString>{"frmoptions"}) << "the speed window opened while loading";
  }
  // An unchosen group keeps the stored value.
  StoreSettings({{"Dissolve Type", " 7"}, {"Cancel Mode", " 5"}});
  Run([](frmoptions&) {});
  EXPECT_EQ(Stored("Dissolve Type"), " 7");
  EXPECT_EQ(Stored("Cancel Mode"), " 5");
}

TEST_F(OptionsTest, EachChoiceWritesItsSettingAndTheThreeNoticesComeWithTheirTexts) {
  struct Case {
    int option;
    const char* key;
    const char* value;
    QString noticeTitle;  // empty: none
    QString noticeText;
  };
  // Each value differs from the one stored before the click, so an option that wrote nothing would
  // fail. Button 6 is left out because clicking it opens a further window, which has its own test.
  const Case cases[] = {
      {1, "mgrain_mode", " 1", "Super Fine Mode", SuperFineNotice()},
      {4, "Presentation_Mode", " 1", {}, {}},
      {5, "Dissolve Type", " 0", {}, {}},
      {7, "Dissolve Type", " 2", {}, {}},
      {9, "C_Random", " 1", "Randomize Custom Slide Show", RandomOrderNotice()},
      {10, "Scale_Flag", " 0", {}, {}},
      {13, "Audio Mix", " 0", {}, {}},
      {14, "Cancel Mode", " 4", "Cancel Effect Mode", CancelModeNotice()},
  };
  for (const Case& c : cases) {
    StoreSettings({{"mgrain_mode", " 0"}, {"Presentation_Mode", " 0"}, {"Dissolve Type", " 1"}, {"C_Random", " 0"},
                   {"Scale_Flag", " 1"}, {"Audio Mix", " 1"}, {"Cancel Mode", " 9"}});
    messages.clear();
    Run([&](frmoptions& o) { QTest::mouseClick(o.Option(c.option), Qt::LeftButton); });
    EXPECT_EQ(Stored(c.key), c.value) << "Option" << c.option;
    if (c.noticeTitle.isEmpty()) {
      EXPECT_TRUE(messages.empty()) << "Option" << c.option;
      // Without a notice the list is empty, and reading messages[0] below would go out of bounds.
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << "Option" << c.option;
    EXPECT_EQ(messages[0].title, c.noticeTitle);
    EXPECT_EQ(messages[0].text, c.noticeText);
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::Ok);
  }
  // "Mouse is moved" gives the same notice; "Random" gives its notice each time it is chosen,
  // also when it was the stored choice.
  StoreSettings({{"C_Random", " 1"}, {"Cancel Mode", " 4"}});
  messages.clear();
  Run([](frmoptions& o) {
    // The stored values start the dialog on buttons 9 and 14. Button 15 gives the first notice,
    // and going through 8 makes each click on 9 a new choice, so the five clicks give three
    // notices.
    for (int option : {15, 8, 9, 8, 9}) QTest::mouseClick(o.Option(option), Qt::LeftButton);
  });
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].title, "Cancel Effect Mode");
  EXPECT_EQ(messages[1].title, "Randomize Custom Slide Show");
  EXPECT_EQ(messages[2].title, "Randomize Custom Slide Show");
}

TEST_F(OptionsTest, TheSliderRunsFromTenToAHundredPercentAndStoredValuesOutsideAreBroughtIn) {
  for (int position = 0; position <= 9; ++position) {
    Run([position](frmoptions& o) {
      o.Slider1->setValue(position);
      // Position 0 stands for 10 per cent and position 9 for 100, so position 3 shows " 40%" and
      // is stored as " 40". The leading space belongs to the stored form of a number that is not
      // negative and must match exactly.
      EXPECT_EQ(o.Label1->text(), QStringLiteral(" %1%").arg(position * 10 + 10));
    });
    EXPECT_EQ(Stored("Screen_Percent"), QStringLiteral(" %1").arg(position * 10 + 10));
  }
  struct Case {
    const char* stored;
    const char* label;
    const char* saved;
  };
  for (const Case& c : {Case{" 5", " 10%", " 10"}, Case{"-40", " 10%", " 10"}, Case{" 250", " 100%", " 100"},
                        Case{" 70", " 70%", " 70"}}) {
    StoreSettings({{"Screen_Percent", c.stored}});
    QString label;
    // Nothing moves the slider here, so the saved value shows what loading made of the stored one:
    // " 250" opens at " 100%" and Ok writes " 100".
    Run([&label](frmoptions& o) { label = o.Label1->text(); });
    EXPECT_EQ(label, c.label) << c.stored;
    EXPECT_EQ(Stored("Screen_Percent"), c.saved) << c.stored;
  }
}

TEST_F(OptionsTest, ReleasingTheMouseOnBlockOpensTheSpeedWindowEveryTimeTheKeyboardDoesNot) {
  StoreSettings({{"Dissolve Type", " 0"}, {"Dissolve Speed", " 30"}});
  int speedRuns = 0;
  // The first run sets 120 and later runs set 250. The bar holds 250 at its end, which is why 200
  // is the speed stored at the end of the test.
  int nextSpeed = 120;
  inner = [&](forms::Form& f) {
    auto* speed = qobject_cast<dspeed*>(&f);
    ASSERT_NE(speed, nullptr) << f.objectName().toStdString();
    ++speedRuns;
    EXPECT_FALSE(qobject_cast<frmoptions*>(f.parentWidget())->Option(6)->isEnabled())
        << "Block stays disabled while its speed window is open";
    speed->HScroll1->setValue(nextSpeed);
    nextSpeed = 250;  // beyond the bar's end
    speed->SSCommand1->click();
  };
  Run([&](frmoptions& o) {
    QTest::mouseClick(o.Option(6), Qt::LeftButton);
    // The count goes up while the speed window is still open, so it is not enough to wait for it
    // alone. Button 6 must also be enabled again, or the next click would be lost on a disabled
    // button.
    WaitFor([&] { return speedRuns == 1 && o.Option(6)->isEnabled(); }, "the speed window after Block");
    QTest::mouseClick(o.Option(6), Qt::LeftButton);  // already selected: opens again
    WaitFor([&] { return speedRuns == 2 && o.Option(6)->isEnabled(); }, "the speed window a second time");
    // Moving the selection to button 7 first makes the space key really change the choice. With
    // button 6 still selected, the check below would prove nothing.
    o.Option(7)->setChecked(true);
    QTest::keyClick(o.Option(6), Qt::Key_Space);
    // An opening that was only queued gets its chance to run here, so that the final count of 2
    // really rules out a third window.
    platform::DoEvents();
    EXPECT_TRUE(o.Option(6)->isChecked()) << "Block chosen by the keyboard";
  });
  EXPECT_EQ(speedRuns, 2);
  EXPECT_EQ(Stored("Dissolve Type"), " 1");
  EXPECT_EQ(Stored("Dissolve Speed"), " 200");
}

TEST_F(OptionsTest, TheSpeedWindowShowsTheStoredSpeedAndSitsBesideTheOptions) {
  StoreSettings({{"Dissolve Speed", " 75"}});
  QPoint optionsAt, speedAt;
  // No speed is negative, so -1 marks that the window has not been answered yet. The wait after
  // Run relies on this.
  int shownValue = -1;
  inner = [&](forms::Form& f) {
    auto* speed = static_cast<dspeed*>(&f);
    shownValue = speed->HScroll1->value();
    // Both positions must be read before the click closes the window. Only their difference is
    // checked, so it does not matter where the options stand on the screen.
    speedAt = speed->frameGeometry().topLeft();
    optionsAt = speed->parentWidget()->frameGeometry().topLeft();
    speed->SSCommand1->click();
  };
  Run([](frmoptions& o) { QTest::mouseClick(o.Option(6), Qt::LeftButton); });
  WaitFor([&] { return shownValue >= 0; }, "the speed window");
  EXPECT_EQ(shownValue, 75);
  EXPECT_EQ(speedAt - optionsAt, QPoint(110, 67));
}

TEST_F(OptionsTest, TheSpeedWindowWithoutACaptionDrawsItsSingleBorder) {
  // This window is shown directly and not run as a dialog, so no handler closes it and the test
  // has to unload it itself.
  dspeed speed(nullptr);
  speed.show();
  const QImage picture = speed.grab().toImage();
  // The size comes from the grabbed picture, so w - 1 and h - 1 are its last column and row.
  const int w = picture.width(), h = picture.height();
  const struct {
    const char* edge;
    QPoint at;
  } edges[] = {{"left", {0, h / 2}}, {"right", {w - 1, h / 2}}, {"top", {w / 2, 0}}, {"bottom", {w / 2, h - 1}}};
  for (const auto& e : edges) EXPECT_EQ(QColor(picture.pixel(e.at)), QColor(Qt::black)) << e.edge;
  EXPECT_EQ(QColor(picture.pixel(w / 2, 1)), QColor(192, 192, 192)) << "one pixel wide, inside the grey";
  speed.Unload();
}

TEST_F(OptionsTest, OkStoresTheBorderSwitchAndKeepsEveryOtherKeyOfTheFile) {
  // The box starts switched on, so the stored " 0" can only come from unchecking it. The other
  // three keys are not touched by the test and would be lost if Ok wrote only the dialog's own
  // settings.
  StoreSettings({{"Show Border", " 1"}, {"ErrorTrace", "OFF"}, {"Path", sandbox->ProgramFolder()},
                 {"My Own Key", "kept as it is"}});
  Run([](frmoptions& o) { o.Check1->setChecked(false); });
  EXPECT_EQ(Stored("Show Border"), " 0");
  EXPECT_EQ(Stored("My Own Key"), "kept as it is");
  EXPECT_EQ(Stored("ErrorTrace"), "OFF");
  EXPECT_EQ(Stored("Path"), sandbox->ProgramFolder());
}

TEST_F(OptionsTest, EditBorderHidesTheOptionsWhileTheBorderEditorIsOpenAndEditPasswordOpensThePasswordDialog) {
  bool optionsHidden = false;
  QString passwordCaption;
  inner = [&](forms::Form& f) {
    if (auto* password = qobject_cast<saver::Password*>(&f)) {
      passwordCaption = password->windowTitle();
      password->Cancel_Click();
      return;
    }
    ASSERT_NE(qobject_cast<FrmBorder*>(&f), nullptr);
    // The border editor is the form at hand, so the options are looked up among the application's
    // windows. The flag starts as false, so the test also fails if they are not found.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<frmoptions*>(w)) optionsHidden = !w->isVisible();
    f.Unload();
  };
  Run([&](frmoptions& o) {
    // Visibility is checked with no wait, so this click must return only after the border editor
    // has closed.
    o.SSCommand2->click();
    EXPECT_TRUE(o.isVisible()) << "the options come back after the border editor";
    o.SSCommand4->click();
  });
  EXPECT_TRUE(optionsHidden);
  EXPECT_EQ(passwordCaption, "Change  Password");
}

}  // namespace
}  // namespace vp::dialogs
