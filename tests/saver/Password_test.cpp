/*
 * Checks how a screen-saver password is typed, normalised, stored and refused. On OK the dialog
 * turns both entries into the unshifted characters of their keys and shows the result in the
 * boxes, then compares and checks them. An accepted password goes scrambled into the settings
 * file, and the protection switch in the registry file is set to match; a refused one leaves a
 * message, the dialog open and the stored value unchanged. The fixture works on process-wide state
 * (paths, settings variant, keyboard map, message responder), so what it sets before a test it has
 * to undo afterwards.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "Sandbox.h"
#include "TextFit.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/KeyboardMap.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "forms/ModalRun.h"
#include "saver/Password.h"

using namespace vp::saver;
using vp::core::CurrentSettings;
using vp::platform::MessageRequest;
using vp::platform::MsgIcon;

namespace {

// Latin-1 maps each byte to one character, so scrambled values come through without decoding
// errors.
QString SettingsText() {
  return QString::fromLatin1(vp::test::Sandbox::Read(vp::core::SettingsFilePath()));
}

// The stored value of a key, or "<absent>".
QString StoredValue(const QString& key) {
  // Sections are ignored and the first matching line wins. Nothing is trimmed, so a number written
  // as "Cancel Mode= 4" is returned as " 4", with its blank.
  for (const QString& line : SettingsText().split("\r\n")) {
    if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
  }
  // Keeps a missing line apart from an empty value: a removed password is stored as "Password="
  // and gives "".
  return "<absent>";
}

// The dialog as the screen-saver program shows it: its settings variant, a US keyboard, and
// message boxes answered by the test.
class PasswordTest : public ::testing::Test {
 protected:
  // The order matters: the paths must be known and the variant chosen before the settings are
  // loaded. The sandbox is a member, so it already exists when this runs.
  void SetUp() override {
    vp::core::InitPaths();
    vp::core::SetSettingsVariant(vp::core::SettingsVariant::Saver);
    vp::core::LoadSettings();
    vp::platform::SetKeyboardMap(&vp::platform::UsKeyboardMap());
    // Answers each message box at once, as no user is there to close it, and keeps the request for
    // the checks.
    vp::platform::SetMessageResponder([this](const MessageRequest& r) {
      messages.push_back(r);
      return int(vp::platform::MsgOk);
    });
  }
  // Runs after a failed assertion too. The responder holds a pointer to this fixture, so it must
  // be gone before the fixture is destroyed.
  void TearDown() override {
    vp::platform::SetMessageResponder({});
    vp::platform::SetKeyboardMap(nullptr);
    vp::core::SetSettingsVariant(vp::core::SettingsVariant::Main);
  }

  // Types both entries and presses OK; true when the dialog took them (and so closed).
  bool Enter(Password& dialog, const QString& first, const QString& second) {
    dialog.NewPassword()->setText(first);
    dialog.NewPassword2()->setText(second);
    dialog.OK_Click();
    // The closed dialog can still be asked because the test's Modal owner keeps the object alive.
    return dialog.IsUnloading();
  }

  vp::test::Sandbox box;
  std::vector<MessageRequest> messages;
};

}  // namespace

// A plain TEST without the fixture, so it sets the US map itself and drops it at the end.
TEST(NormalisePassword, GivesTheUnshiftedCharacterOfEachKey) {
  vp::platform::SetKeyboardMap(&vp::platform::UsKeyboardMap());
  // Each typed character gives exactly one stored character. "pass!" becomes "PASS1" because "!"
  // is Shift+1, and a character without a key becomes a zero character instead of being left out,
  // so "päss" keeps its length of four.
  const struct {
    QString typed, stored;
  } cases[] = {
      {"secret", "SECRET"},
      {"SeCrEt", "SECRET"},
      {"pass!", "PASS1"},
      {"~!@#$%^&*()_+", "`1234567890-="},
      {"{}|:\"<>?", "[]\\;',./"},
      {"a b", "A B"},
      {"1234567890-=[];',./\\`", "1234567890-=[];',./\\`"},
      {QString::fromUtf8("p\xc3\xa4ss"), QString("P") + QChar(0) + "SS"},  // no US key types "ä"
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalisePassword(c.typed), c.stored) << c.typed.toStdString();
  vp::platform::SetKeyboardMap(nullptr);
}

TEST_F(PasswordTest, ShowsItsCaptionLabelsAndEmptyMaskedBoxes) {
  // The owner is not run here or in the tests below: the dialog is driven directly, without a
  // modal loop that would block the test.
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  // The window's caption has two blanks between the words, while the dialog's message titles have
  // one.
  EXPECT_EQ(dialog.windowTitle(), "Change  Password");
  const struct {
    const char* name;
    const char* text;
  } labels[] = {{"Label1", "Change password for Vuemont Plexa screen saver"},
                {"Label2", "New Password:"},
                {"Label3", "Confirm new password:"}};
  for (const auto& l : labels) {
    auto* label = dialog.findChild<QLabel*>(l.name);
    ASSERT_NE(label, nullptr) << l.name;
    EXPECT_EQ(label->text(), l.text);
  }
  EXPECT_EQ(dialog.OK()->text(), "OK");
  EXPECT_EQ(dialog.Cancel()->text(), "Cancel");
  for (QLineEdit* box : {dialog.NewPassword(), dialog.NewPassword2()}) {
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  }
}

TEST_F(PasswordTest, EveryTextFitsItsControl) {
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  dialog.show();
  EXPECT_EQ(vp::test::TextFitReport(&dialog).toStdString(), "");
}

TEST_F(PasswordTest, TypedPasswordIsStoredNormalisedAndReadBack) {
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  dialog.show();
  // Real key events, unlike the setText of Enter, so this also covers typing into the masked
  // boxes.
  QTest::keyClicks(dialog.NewPassword(), "p@ss word");
  QTest::keyClicks(dialog.NewPassword2(), "P@SS WORD");  // differs only by case: equal once normalised
  QTest::mouseClick(dialog.OK(), Qt::LeftButton);
  EXPECT_TRUE(dialog.IsUnloading()) << "OK closes the dialog";
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(StoredValue("Password"), vp::core::ScramblePassword("P2SS WORD"));
  // The settings were read back from the file.
  CurrentSettings().SaverPassword = "changed in memory";
  // Memory holds a different value by now, so the match below can come only from unscrambling what
  // the file holds.
  vp::core::LoadSettings();
  EXPECT_EQ(CurrentSettings().SaverPassword, "P2SS WORD");
}

TEST_F(PasswordTest, MismatchIsRefusedWithTheSystemsMessage) {
  // A known password is saved first, so that an unchanged file can be told from one that was never
  // written.
  CurrentSettings().SaverPassword = "OLD";
  vp::core::SaveSettings();
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  EXPECT_FALSE(Enter(dialog, "first!", "second"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The new and confirmed passwords do not match. Please type them again.");
  EXPECT_EQ(messages[0].title, "Vuemont Plexa") << "the message is titled with the program's name";
  EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
  // The boxes show what was compared; nothing was saved.
  EXPECT_EQ(dialog.NewPassword()->text(), "FIRST1");
  EXPECT_EQ(dialog.NewPassword2()->text(), "SECOND");
  EXPECT_EQ(StoredValue("Password"), vp::core::ScramblePassword("OLD"));
}

TEST_F(PasswordTest, TwentyFiveCharactersAreTheLimit) {
  // The tests pin this constant to 25: the message names that number, and the scrambled form of
  // the longest password has 50 characters, two for each one typed.
  const QString longest(kMaxPasswordLength, 'x');
  {
    vp::forms::Modal<Password> owner;
    Password& dialog = *owner.get();
    EXPECT_FALSE(Enter(dialog, longest + "y", longest + "y"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "New password too long\nMaximum length  25 chars");
    EXPECT_EQ(messages[0].title, "Change Password");
    EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
    // A password that is too long stays in the box in its normalised form, so it can be shortened;
    // one with an untypable character is cleared instead.
    EXPECT_EQ(dialog.NewPassword()->text(), longest.toUpper() + "Y");
    EXPECT_EQ(StoredValue("Password"), "<absent>");
  }
  messages.clear();
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  EXPECT_TRUE(Enter(dialog, longest, longest));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(StoredValue("Password").size(), 50);
  EXPECT_EQ(CurrentSettings().SaverPassword, longest.toUpper());
}

TEST_F(PasswordTest, TwoEmptyBoxesRemoveThePassword) {
  CurrentSettings().SaverPassword = "OLD";
  vp::core::SaveSettings();
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  EXPECT_TRUE(Enter(dialog, "", ""));
  // The line stays in the file with nothing after the "=", which is how no password is stored.
  EXPECT_EQ(StoredValue("Password"), "");
  EXPECT_TRUE(CurrentSettings().SaverPassword.isEmpty());
}

TEST_F(PasswordTest, CharacterNoKeyTypesIsRefusedRatherThanStoredAsZero) {
  CurrentSettings().SaverPassword = "OLD";
  vp::core::SaveSettings();
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  const QString typed = QString::fromUtf8("caf\xc3\xa9");  // no key of the US layout types "é"
  // Both entries match and are short, so only the zero character that "é" turns into can cause the
  // refusal.
  EXPECT_FALSE(Enter(dialog, typed, typed));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Change Password");
  EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(dialog.NewPassword()->text().isEmpty());
  EXPECT_TRUE(dialog.NewPassword2()->text().isEmpty());
  EXPECT_EQ(StoredValue("Password"), vp::core::ScramblePassword("OLD"));
}

TEST_F(PasswordTest, CancelAndEscCloseAndSaveNothing) {
  const struct {
    const char* what;
    std::function<void(Password&)> leave;
  } cases[] = {
      {"Cancel", [](Password& d) { QTest::mouseClick(d.Cancel(), Qt::LeftButton); }},
      {"Esc in a box", [](Password& d) { QTest::keyClick(d.NewPassword2(), Qt::Key_Escape); }},
  };
  for (const auto& c : cases) {
    vp::forms::Modal<Password> owner;
    Password& dialog = *owner.get();
    dialog.show();
    // Two equal entries that OK would accept, so the missing file afterwards is due to the way the
    // dialog was left.
    dialog.NewPassword()->setText("abc");
    dialog.NewPassword2()->setText("abc");
    c.leave(dialog);
    EXPECT_TRUE(dialog.IsUnloading()) << c.what;
    // Loading in SetUp writes no file either, so any file found here would come from leaving the
    // dialog.
    EXPECT_FALSE(QFile::exists(vp::core::SettingsFilePath())) << c.what;
  }
}

TEST_F(PasswordTest, SavingFromTheSaverLeavesCancelModeAndKeepsScaling) {
  // A file the main program wrote, without "Scale_Flag".
  box.Write(".config/Vuemont Plexa.ini", "[Vuemont Plexa]\r\nCancel Mode= 4\r\nShow Border= 0\r\n");
  // SetUp loaded the settings before this file existed; without a second load, saving would not
  // carry over its values.
  vp::core::LoadSettings();
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  EXPECT_TRUE(Enter(dialog, "abc", "abc"));
  EXPECT_EQ(StoredValue("Cancel Mode"), " 4");
  EXPECT_EQ(StoredValue("Show Border"), " 0");
  // The key was not in the file, so saving adds it with scaling on.
  EXPECT_EQ(StoredValue("Scale_Flag"), " 1");
  EXPECT_EQ(StoredValue("Password"), vp::core::ScramblePassword("ABC"));
}

// The desktop has no window for the screen saver's password switch: the password decides it,
// and every other line of the registry file stays as it was.
TEST_F(PasswordTest, APasswordSwitchesTheProtectionOnAndAnEmptyOneOff) {
  const QByteArray otherKey = "[Control Panel\\Colors]\r\nBackground=0 0 0\r\n";
  const struct {
    const char* before;  // the switch's value before, or nullptr without a file
    QString typed;
    const char* after;
  } cases[] = {
      {nullptr, "abc", "1"}, {"0", "abc", "1"}, {"1", "", "0"}, {nullptr, "", "0"}, {"1", "new", "1"},
  };
  for (const auto& c : cases) {
    // Each round starts without the file the previous one left, which the nullptr cases rely on.
    QFile::remove(vp::platform::RegistryFilePath());
    if (c.before)
      box.Write(".config/Vuemont Plexa registry.ini",
                otherKey + "[Control Panel\\Desktop]\r\nScreenSaveUsePassword=" + c.before + "\r\n");
    vp::forms::Modal<Password> owner;
    Password& dialog = *owner.get();
    ASSERT_TRUE(Enter(dialog, c.typed, c.typed)) << c.typed.toStdString();
    EXPECT_TRUE(messages.empty());
    // The switch is written even where no file existed: an empty password then gives "0" rather
    // than no value at all.
    EXPECT_EQ(vp::platform::ReadRegistryString(vp::platform::kDesktopKey, vp::platform::kUsePasswordValue), c.after)
        << "typed '" << c.typed.toStdString() << "'";
    if (c.before) {
      // Checked only when the round began with a file, since otherwise there was no Colors key to
      // preserve.
      EXPECT_EQ(vp::platform::ReadRegistryString("Control Panel\\Colors", "Background"), "0 0 0");
    }
  }
}

TEST_F(PasswordTest, ASwitchThatCannotBeWrittenIsReportedAndThePasswordKept) {
  // Opening a folder for writing fails for every user, whereas a read-only file would not stop
  // root.
  ASSERT_TRUE(QDir().mkpath(vp::platform::RegistryFilePath()));  // a folder where the file belongs
  vp::forms::Modal<Password> owner;
  Password& dialog = *owner.get();
  // The dialog still closes: the password is saved even though the switch is not, and the one
  // message reports only the registry file.
  EXPECT_TRUE(Enter(dialog, "abc", "abc"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains("Vuemont Plexa registry.ini")) << messages[0].text.toStdString();
  EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(StoredValue("Password"), vp::core::ScramblePassword("ABC"));
}
