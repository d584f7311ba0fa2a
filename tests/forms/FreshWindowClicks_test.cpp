// The second click of a click that brought a window up is not acted on in it; other clicks, later
// clicks and clicks in windows that code opened act at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include "forms/Form.h"
#include "platform/Clock.h"

using namespace vp;

namespace {

// A window with one button over the whole of it, counting the presses that reach it.
struct CountingForm {
  CountingForm() : form(new forms::Form(nullptr, QStringLiteral("counting"))) {
    form->SetOuterSize(206, 125);
    button = new QPushButton(QStringLiteral("Here"), form);
    button->setGeometry(0, 0, 200, 100);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
  }
  ~CountingForm() { delete form.data(); }
  QPointer<forms::Form> form;
  QPushButton* button;
  int clicks = 0;
};

class FreshWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClock(&clock); }
  void TearDown() override { platform::SetClock(nullptr); }
  double Interval() const { return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0; }
  platform::ManualClock clock{43200};
};

TEST_F(FreshWindowTest, TheSecondClickOfTheClickThatOpenedAWindowDoesNotActInIt) {
  CountingForm opener;
  CountingForm opened;
  QObject::connect(opener.button, &QPushButton::clicked, [&] { opened.form->show(); });
  opener.form->show();
  clock.Advance(5);
  QTest::mouseClick(opener.button, Qt::LeftButton);
  ASSERT_TRUE(opened.form->isVisible());
  struct Step {
    double after;  // seconds on the clock since the window came up
    bool acts;
  };
  const Step steps[] = {{0, false}, {Interval() / 2, false}, {Interval() + 0.05, true}, {Interval() + 1, true}};
  double at = 0;
  for (const Step& s : steps) {
    clock.Advance(s.after - at);
    at = s.after;
    const int before = opened.clicks;
    QTest::mouseClick(opened.button, Qt::LeftButton);
    EXPECT_EQ(opened.clicks - before, s.acts ? 1 : 0) << s.after << " s after";
  }
  // A click elsewhere in the fresh window is no second click of the one that opened it.
  opened.form->hide();
  clock.Advance(5);
  QTest::mouseClick(opener.button, Qt::LeftButton);
  const int before = opened.clicks;
  QTest::mouseClick(opened.button, Qt::LeftButton, {}, opened.button->rect().center() + QPoint(40, 20));
  EXPECT_EQ(opened.clicks - before, 1) << "a click away from the opening one acts at once";
  // A double click that reaches the fresh window is dropped whole.
  opened.form->hide();
  clock.Advance(5);
  QTest::mouseClick(opener.button, Qt::LeftButton);
  int doubleClicks = 0;
  struct DoubleClickCounter : QObject {
    int* count;
    explicit DoubleClickCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonDblClick) ++*count;
      return false;
    }
  } counter(&doubleClicks);
  opened.button->installEventFilter(&counter);
  QTest::mouseClick(opened.button, Qt::LeftButton);  // a person's double click: a click,
  QTest::mouseDClick(opened.button, Qt::LeftButton);  // then the press that makes it double
  EXPECT_EQ(doubleClicks, 0);
}

TEST_F(FreshWindowTest, AWindowOpenedWithoutAClickTakesClicksAtOnce) {
  CountingForm form;
  clock.Advance(10);
  form.form->show();
  QTest::mouseClick(form.button, Qt::LeftButton);
  EXPECT_EQ(form.clicks, 1);
}

}  // namespace
