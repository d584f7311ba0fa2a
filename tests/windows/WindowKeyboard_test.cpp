// Every window of the main program, as the window sheet makes them, used by keyboard: Tab
// reaches every scroll bar and slider and lands on the chosen option of a group, Enter presses
// the focused button, and each group of options holds exactly one choice whatever is clicked.
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "DialogFixture.h"
#include "WindowCatalogue.h"
#include "forms/Form.h"

namespace {

using vp::sheet::CatalogueEntry;

// The options standing straight on one frame or window: one choice.
using OptionGroups = std::map<QWidget*, std::vector<QRadioButton*>>;

OptionGroups GroupsOf(QWidget* window) {
  OptionGroups groups;
  for (QRadioButton* option : window->findChildren<QRadioButton*>())
    if (option->isVisible() && option->isEnabled()) groups[option->parentWidget()].push_back(option);
  return groups;
}

std::string Name(const QWidget* w) {
  const QString text = w->accessibleName().isEmpty() ? w->property("text").toString() : w->accessibleName();
  return (w->objectName() + " \"" + text + "\"").toStdString();
}

class WindowKeyboard : public vp::test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(root.isValid());
    scene = vp::sheet::PrepareScene(root.path());
    respond = [](vp::forms::Form& dialog) { dialog.Unload(); };
  }

  // The window made as the sheet shows it, shown and active.
  QWidget* Open(const CatalogueEntry& entry) {
    QWidget* window = entry.Make(scene);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window did not become active";
    vp::platform::DoEvents();
    return window;
  }

  // Runs `check` on every window of the catalogue, each made afresh, shown and active.
  void ForEveryWindow(const std::function<void(QWidget*)>& check) {
    for (const CatalogueEntry& entry : vp::sheet::WindowCatalogue()) {
      SCOPED_TRACE(entry.Name.toStdString());
      QWidget* window = Open(entry);
      check(window);
      delete window;
    }
  }

  // The controls Tab visits once round the window, in order. Tab goes to the window itself, so
  // that a box which takes Tab as text does not stop the walk.
  static std::vector<QWidget*> TabWalk(QWidget* window) {
    std::vector<QWidget*> seen;
    for (int i = 0; i < 500; ++i) {
      QTest::keyClick(window, Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      if (!focused || (!seen.empty() && focused == seen.front())) break;
      seen.push_back(focused);
    }
    return seen;
  }

  QTemporaryDir root;
  vp::sheet::SheetScene scene;
};

TEST_F(WindowKeyboard, TabReachesEveryScrollBarAndSlider) {
  ForEveryWindow([&](QWidget* window) {
    const std::vector<QWidget*> walk = TabWalk(window);
    const std::set<QWidget*> reached(walk.begin(), walk.end());
    for (QAbstractSlider* slider : window->findChildren<QAbstractSlider*>()) {
      bool ofAList = false;
      for (QWidget* w = slider->parentWidget(); w && w != window; w = w->parentWidget())
        ofAList = ofAList || qobject_cast<QAbstractScrollArea*>(w);
      if (ofAList || !slider->isVisible() || !slider->isEnabled()) continue;
      EXPECT_TRUE(reached.count(slider)) << Name(slider) << " is not reached by Tab";
    }
  });
}

TEST_F(WindowKeyboard, TabLandsOnTheChosenOptionOfEachGroup) {
  ForEveryWindow([&](QWidget* window) {
    const OptionGroups groups = GroupsOf(window);
    // As the window opened, then with each option chosen as a window's Load chooses it.
    const auto expectTabStop = [&](const std::vector<QRadioButton*>& group, QRadioButton* expected) {
      const std::vector<QWidget*> walk = TabWalk(window);
      std::vector<std::string> stops;
      for (QWidget* w : walk)
        if (std::find(group.begin(), group.end(), w) != group.end()) stops.push_back(Name(w));
      EXPECT_EQ(stops, std::vector<std::string>{Name(expected)});
    };
    for (const auto& [frame, group] : groups) {
      SCOPED_TRACE(Name(frame));
      const auto chosen = std::find_if(group.begin(), group.end(), [](QRadioButton* o) { return o->isChecked(); });
      if (chosen != group.end()) expectTabStop(group, *chosen);
      for (QRadioButton* option : group) {
        if (!option->isVisible() || !option->isEnabled()) continue;
        option->setChecked(true);
        expectTabStop(group, option);
      }
    }
  });
}

TEST_F(WindowKeyboard, EachGroupOfOptionsHoldsOneChoiceWhateverTheOrderOfClicks) {
  ForEveryWindow([&](QWidget* window) {
    const OptionGroups groups = GroupsOf(window);
    const auto checkedOf = [&](const std::vector<QRadioButton*>& group) {
      std::vector<std::string> on;
      for (QRadioButton* o : group)
        if (o->isChecked()) on.push_back(Name(o));
      return on;
    };
    for (const auto& [frame, group] : groups) {
      for (QRadioButton* first : group) {
        for (QRadioButton* second : group) {
          SCOPED_TRACE(Name(first) + " then " + Name(second));
          if (!first->isEnabled() || !second->isEnabled()) continue;
          std::map<QWidget*, std::vector<std::string>> others;
          for (const auto& [f, g] : groups)
            if (f != frame) others[f] = checkedOf(g);
          // Notices the choices raise are answered; a dialog one opens is closed.
          QTest::mouseClick(first, Qt::LeftButton);
          vp::platform::DoEvents();
          QTest::mouseClick(second, Qt::LeftButton);
          vp::platform::DoEvents();
          EXPECT_EQ(checkedOf(group), std::vector<std::string>{Name(second)});
          for (const auto& [f, g] : groups) {
            if (f != frame) {
              EXPECT_EQ(checkedOf(g), others[f]) << "a choice in another group changed: " << Name(f);
            }
          }
        }
      }
    }
  });
}

TEST_F(WindowKeyboard, EnterPressesTheFocusedButton) {
  ForEveryWindow([&](QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      if (!button->isVisible() || !button->isEnabled() || button->focusPolicy() == Qt::NoFocus) continue;
      // The window is only looked at: its buttons count presses instead of acting.
      for (const char* signal : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released())})
        QObject::disconnect(button, signal, nullptr, nullptr);
      int presses = 0;
      QObject::connect(button, &QAbstractButton::clicked, [&presses] { ++presses; });
      button->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(button->hasFocus()) << Name(button);
      QTest::keyClick(button, Qt::Key_Return);
      EXPECT_EQ(presses, 1) << Name(button) << " was not pressed by Enter";
      QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    }
  });
}

}  // namespace
