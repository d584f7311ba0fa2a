#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FullDisk.h"
#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"

using namespace vp::core;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPaths();
    SetSettingsVariant(SettingsVariant::Main);
    CurrentSettings() = Settings();
  }
  void WriteIni(const QByteArray& body) {
    box.Write(SettingsFilePath(), "[Vuemont Plexa]\r\n" + body);
  }
  QString IniText() { return QString::fromLatin1(vp::test::Sandbox::Read(SettingsFilePath())); }

  vp::test::Sandbox box;
};

// Every numeric key with the value it reads as when the file lacks it.
struct NumericDefault {
  const char* key;
  long value;
  long (*field)(const Settings&);
  void (*set)(Settings&, long);
};
#define VP_FIELD(f) \
  [](const Settings& s) { return long(s.f); }, [](Settings& s, long v) { s.f = decltype(s.f)(v); }
const NumericDefault kNumericDefaults[] = {
    {"Screen_Percent", 100, VP_FIELD(Screen_Percent)},
    {"Random_Speed_Adjuster", 1, VP_FIELD(Random_Speed_Adjuster)},
    {"Presentation_Mode", 0, VP_FIELD(Presentation_Mode)},
    {"Audio Mix", 1, VP_FIELD(AudioMix)},
    {"Dissolve Type", 1, VP_FIELD(DissolveType)},
    {"Dissolve Speed", 30, VP_FIELD(DissolveSpeed)},
    {"C_Random", 0, VP_FIELD(C_Random)},
    {"Show Border", 1, VP_FIELD(ShowBorder)},
    {"Cancel Mode", 9, VP_FIELD(CancelMode)},
    {"Info Box", 0, VP_FIELD(InfoBox)},
    {"mgrain_mode", 0, VP_FIELD(mgrain_mode)},
    {"Scale_Flag", 1, VP_FIELD(Scale_Flag)},
    {"BorderSize", 3, VP_FIELD(BorderSize)},
    {"InnerBevelColor1", 8, VP_FIELD(InnerBevelColor1)},
    {"InnerBevelColor2", 15, VP_FIELD(InnerBevelColor2)},
    {"OuterBevelColor1", 8, VP_FIELD(OuterBevelColor1)},
    {"OuterBevelColor2", 15, VP_FIELD(OuterBevelColor2)},
    {"InnerBevelSize", 12, VP_FIELD(InnerBevelSize)},
    {"OuterBevelSize", 8, VP_FIELD(OuterBevelSize)},
    {"BorderColor", 1, VP_FIELD(BorderColor)},
    {"InnerBevelStyle", 1, VP_FIELD(InnerBevelStyle)},
    {"OuterBevelStyle", 2, VP_FIELD(OuterBevelStyle)},
    {"RandomFlag", 1, VP_FIELD(RandomFlag)},
    {"picinfoFlag", 1, VP_FIELD(picinfoFlag)},
};
#undef VP_FIELD

// What every key reads as when it is missing: both programs, with no file and with a file
// that holds none of the keys. The values in memory beforehand must not leak through.
TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  Settings dirty;
  for (const NumericDefault& d : kNumericDefaults) d.set(dirty, 77);
  dirty.ActiveShowName = "STALE.CSS";
  dirty.ProgramFolder = "/stale/";
  dirty.ScrambledPassword = "xm";
  dirty.SaverPassword = "A";
  dirty.TraceEnabled = true;

  const struct {
    const char* what;
    SettingsVariant variant;
    bool file;
  } runs[] = {{"main program, no file", SettingsVariant::Main, false},
              {"main program, file without the keys", SettingsVariant::Main, true},
              {"screen-saver program, no file", SettingsVariant::Saver, false},
              {"screen-saver program, file without the keys", SettingsVariant::Saver, true}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    QFile::remove(SettingsFilePath());
    if (run.file) WriteIni("SomeOtherKey= 5\r\n");
    SetSettingsVariant(run.variant);
    CurrentSettings() = dirty;
    LoadSettings();
    const Settings& s = CurrentSettings();
    for (const NumericDefault& d : kNumericDefaults) {
      // The screen-saver program never reads "Cancel Mode": it keeps what memory held.
      const bool kept = run.variant == SettingsVariant::Saver && QByteArray(d.key) == "Cancel Mode";
      EXPECT_EQ(d.field(s), kept ? 77 : d.value) << d.key;
    }
    EXPECT_FALSE(s.TraceEnabled);  // "ErrorTrace" defaults to "OFF"
    EXPECT_FALSE(TraceEnabled());
    EXPECT_EQ(s.ProgramFolder, vp::platform::DefaultProgramFolder());
    EXPECT_EQ(s.ActiveShowName, "EMPTY");
    EXPECT_EQ(s.ScrambledPassword, "");
    EXPECT_EQ(s.SaverPassword, "");
  }
}

TEST_F(SettingsTest, ErrorTraceSwitchesOnByItsFirstTwoLetters) {
  const struct { const char* value; bool on; } cases[] = {
      {"on", true}, {"On please", true}, {"ONCE", true}, {"  ON  ", true}, {"OF", false}, {"off", false}, {"", false}};
  for (const auto& c : cases) {
    WriteIni(QByteArray("ErrorTrace=") + c.value + "\r\n");
    LoadSettings();
    EXPECT_EQ(TraceEnabled(), c.on) << c.value;
  }
}

TEST_F(SettingsTest, ReadsValuesByTheProfileRules) {
  WriteIni("screen_percent =  55  \r\n"      // key case and blanks do not matter
           "Show Border=-1\r\n"              // any non-zero value draws the border
           "ActiveCSS=my show.css   \r\n"    // upper-cased, trailing blanks dropped
           "Dissolve Speed=70000\r\n"        // out of the 16-bit range: clamped
           "BorderSize=12abc\r\n"            // digits up to the first other character
           "Path=/srv/shows\r\n");           // a folder without its final slash
  LoadSettings();
  const Settings& s = CurrentSettings();
  EXPECT_EQ(s.Screen_Percent, 55);
  EXPECT_EQ(s.ShowBorder, -1);
  EXPECT_EQ(s.ActiveShowName, "MY SHOW.CSS");
  EXPECT_EQ(s.DissolveSpeed, 32767);
  EXPECT_EQ(s.BorderSize, 12);
  EXPECT_EQ(s.ProgramFolder, "/srv/shows/");
}

TEST_F(SettingsTest, SaveWritesEveryKeyInOrderWithNumberTexts) {
  CurrentSettings().Presentation_Mode = -1;
  CurrentSettings().SaverPassword = "SECRET";
  SaveSettings();
  const QString text = IniText();
  EXPECT_TRUE(text.startsWith("[Vuemont Plexa]\r\nActiveCSS=EMPTY\r\nScale_Flag= 1\r\nScreen_Percent= 100\r\n"));
  EXPECT_TRUE(text.contains("\r\nPresentation_Mode=-1\r\n"));
  EXPECT_TRUE(text.contains("\r\nCancel Mode= 9\r\n"));
  EXPECT_TRUE(text.endsWith("RandomFlag= 1\r\npicinfoFlag= 1\r\nPassword=wowfxpxkydwj\r\n"));
  EXPECT_FALSE(text.contains("ErrorTrace"));
  EXPECT_FALSE(text.contains("Path="));
  // The file holds the scrambled password: only its owner may read it.
  EXPECT_EQ(QFileInfo(SettingsFilePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(SettingsTest, SaveKeepsKeysItDoesNotWrite) {
  WriteIni("ErrorTrace=ON\r\nPath=/data/vm/\r\nScale_Flag= 0\r\n");
  LoadSettings();
  SaveSettings();
  const QString text = IniText();
  EXPECT_TRUE(text.contains("ErrorTrace=ON\r\n"));
  EXPECT_TRUE(text.contains("Path=/data/vm/\r\n"));
  EXPECT_TRUE(text.contains("Scale_Flag= 0\r\n"));
}

TEST_F(SettingsTest, SaverVariantLeavesCancelModeAlone) {
  WriteIni("Cancel Mode= 4\r\n");
  SetSettingsVariant(SettingsVariant::Saver);
  CurrentSettings().CancelMode = 9;
  LoadSettings();
  EXPECT_EQ(CurrentSettings().CancelMode, 9);  // not read
  SaveSettings();
  EXPECT_TRUE(IniText().contains("Cancel Mode= 4\r\n"));  // not written
  // The saver keeps the main program's defaults, so a password change never turns scaling off.
  EXPECT_TRUE(IniText().contains("Scale_Flag= 1\r\n"));
}

TEST_F(SettingsTest, PasswordOf25CharactersRoundTrips) {
  const QString pw = "ABCDEFGHIJKLMNOPQRSTUVW1!";
  CurrentSettings().SaverPassword = pw;
  SaveSettings();
  CurrentSettings() = Settings();
  LoadSettings();
  EXPECT_EQ(CurrentSettings().ScrambledPassword.size(), 50);
  EXPECT_EQ(CurrentSettings().SaverPassword, pw);
  for (QChar c : CurrentSettings().ScrambledPassword) EXPECT_TRUE(c >= 'a' && c <= 'z');

  CurrentSettings().SaverPassword.clear();
  SaveSettings();
  EXPECT_TRUE(IniText().endsWith("Password=\r\n"));
}

TEST_F(SettingsTest, HostileFilesReadWithoutHarm) {
  const QByteArray cases[] = {
      QByteArray(4096, '\0'),
      QByteArray("\xff\xfe[Vuemont Plexa\r\n=\r\n==\r\nPassword=zzzzz\r\n", 38),  // odd length, unterminated
      "[Vuemont Plexa]\r\nPassword=" + QByteArray(5000, 'q') + "\r\nActiveCSS=" + QByteArray(1000, 'x'),
      "[Vuemont Plexa]\nRandomFlag=99999999999999999999\nBorderSize=-99999999999999\n",
  };
  for (const QByteArray& body : cases) {
    box.Write(SettingsFilePath(), body);
    LoadSettings();
    EXPECT_LE(CurrentSettings().ActiveShowName.size(), 254);
    EXPECT_LE(CurrentSettings().ScrambledPassword.size(), 124);
  }
}

// The program folder and the show's name are the bytes that name them, whatever those bytes
// are; a save rewrites the keys it owns and leaves every other line as it was, byte for byte.
TEST_F(SettingsTest, FolderAndShowNameAreTheBytesThatNameThem) {
  const struct {
    const char* what;
    QByteArray folder;  // under HOME
    QByteArray show;
  } cases[] = {
      {"Windows-1252", "caf\xE9", "f\xEAte.css"},
      {"UTF-8", "caf\xC3\xA9", "f\xC3\xAAte.css"},
      {"neither", "\xFF\xFE", "\x80\x81.css"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray folder = QFile::encodeName(box.Home()) + "/" + c.folder;
    ASSERT_TRUE(vp::platform::MakeFolders(vp::platform::PathFromNative(folder)));
    const QByteArray notes = "; notes by hand: \xAB" + c.folder + "\xBB\r\nOther Program=" + c.show + "\r\n";
    WriteIni("Path=" + folder + "\r\n" + notes + "ActiveCSS=" + c.show + "\r\n");
    LoadSettings();
    EXPECT_EQ(vp::platform::NativePath(CurrentSettings().ProgramFolder), folder + "/");
    EXPECT_TRUE(vp::platform::IsFolder(CurrentSettings().ProgramFolder));
    EXPECT_EQ(vp::platform::NativePath(CurrentSettings().ActiveShowName),
              vp::platform::NativePath(vp::platform::PathFromNative(c.show).toUpper()));
    CurrentSettings().SaverPassword = "PW";  // as after a password change
    SaveSettings();
    const QByteArray saved = vp::test::Sandbox::Read(SettingsFilePath());
    EXPECT_TRUE(saved.startsWith("[Vuemont Plexa]\r\nPath=" + folder + "\r\n" + notes)) << saved.constData();
    LoadSettings();
    EXPECT_EQ(vp::platform::NativePath(CurrentSettings().ProgramFolder), folder + "/");
  }
}

// A save that cannot be written leaves the file as it was; as with the old profile writes, the
// failure is not reported.
TEST_F(SettingsTest, ASaveThatCannotBeWrittenLeavesTheFileAsItWas) {
  const QByteArray body = "Path=/data/vm/\r\nPassword=kaob\r\nInfo Box= 0\r\n";
  std::unique_ptr<vp::test::FullDisk> full;
  const struct {
    const char* what;
    std::function<void()> fault, undo;
  } cases[] = {
      {"a full disk", [&] { full = std::make_unique<vp::test::FullDisk>(); }, [&] { full.reset(); }},
      {"a read-only file", [this] { QFile::setPermissions(SettingsFilePath(), QFile::ReadOwner); },
       [this] { QFile::setPermissions(SettingsFilePath(), QFile::ReadOwner | QFile::WriteOwner); }},
  };
  for (const auto& c : cases) {
    WriteIni(body);
    LoadSettings();
    CurrentSettings().InfoBox = 1;
    CurrentSettings().SaverPassword.clear();
    c.fault();
    SaveSettings();
    c.undo();
    EXPECT_EQ(vp::test::Sandbox::Read(SettingsFilePath()), "[Vuemont Plexa]\r\n" + body) << c.what;
  }
}

// A pipe in place of the settings file would hold start-up until someone writes to it; it reads
// as no file at once.
TEST_F(SettingsTest, APipeInPlaceOfTheFileGivesTheDefaultsAtOnce) {
  const QByteArray path = QFile::encodeName(SettingsFilePath());
  vp::platform::EnsureFolder(vp::platform::WindowsFolder());
  ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
  CurrentSettings().ActiveShowName = "OLD.CSS";
  auto done = std::async(std::launch::async, [] { LoadSettings(); });
  const bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!returned) {
    // Let the blocked read end and take the pipe away, so that the test reports instead of hanging.
    const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.wait();
    ::unlink(path.constData());
    FAIL() << "LoadSettings waited on the pipe";
  }
  EXPECT_EQ(CurrentSettings().ActiveShowName, "EMPTY");
  SaveSettings();
  struct stat st;
  ASSERT_EQ(::stat(path.constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left where it is
}

TEST(NumberText, PutsABlankBeforeNonNegativeNumbers) {
  EXPECT_EQ(NumberText(0L), " 0");
  EXPECT_EQ(NumberText(25L), " 25");
  EXPECT_EQ(NumberText(-1L), "-1");
  EXPECT_EQ(NumberText(45296.5), " 45296.5");
  EXPECT_EQ(NumberText(12.0), " 12");
}

TEST(Scrambler, MapsEachCharacterToTwoLowerCaseLetters) {
  const QString pw = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  for (int n = 0; n <= pw.size(); ++n) {
    const QString s = ScramblePassword(pw.left(n));
    ASSERT_EQ(s.size(), 2 * n);
    for (int i = 0; i < s.size(); i += 2) {
      EXPECT_TRUE(s[i] >= 'k' && s[i] <= 'z');
      EXPECT_TRUE(s[i + 1] >= 'a' && s[i + 1] <= 'p');
    }
    EXPECT_EQ(UnscramblePassword(s), pw.left(n));
  }
  // The first character is keyed with the key's second character.
  const int x = 'A' ^ kPasswordKey[1];
  EXPECT_EQ(ScramblePassword("A"), QString(QChar('z' - x / 16)) + QChar('a' + x % 16));
}

// Stored forms as earlier versions wrote them: a changed key or formula would read a user's
// stored password as another one and lock them out of their own screen saver.
const struct {
  const char* clear;
  const char* stored;
} kStoredPasswords[] = {
    {"A", "xm"},
    {"SECRET", "wowfxpxkydwj"},
    {"12345", "umvcupvmtd"},  // the fifth character takes the key's first
    {"HELLO WORLD", "xfwfxaweyjvnxhxdxkykxj"},
    {"ABCDEFGHIJKLMNOPQRSTUVW1!", "xmwcxpwmydxlwhxewbymxgwmxbwgyjwnxbwoxlzcwixgwlvjsh"},
};

TEST(Scrambler, StoredFormsOfEarlierVersionsStillRead) {
  for (const auto& p : kStoredPasswords) {
    EXPECT_EQ(ScramblePassword(p.clear), p.stored) << p.clear;
    EXPECT_EQ(UnscramblePassword(p.stored), p.clear) << p.stored;
  }
}

TEST_F(SettingsTest, StoredPasswordReadsAsTheClearText) {
  for (const auto& p : kStoredPasswords) {
    WriteIni(QByteArray("Password=") + p.stored + "\r\n");
    LoadSettings();
    EXPECT_EQ(CurrentSettings().SaverPassword, p.clear) << p.stored;
    SaveSettings();
    EXPECT_TRUE(IniText().contains(QString("\nPassword=") + p.stored + "\r\n")) << p.stored;  // kept as it was
  }
}

}  // namespace

namespace {

// A settings file linked to a file of another user is never written through: the save leaves
// both alone and says so, where other failed saves of the settings stay silent.
TEST_F(SettingsTest, ASettingsFileLinkedToAFileOfAnotherUserIsLeftAloneWithAMessage) {
  const bool root = ::geteuid() == 0;
  const QString others = root ? box.Write("others/passwd", "theirs\n") : QStringLiteral("/etc/passwd");
  if (root) {
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
  }
  const QByteArray before = vp::test::Sandbox::Read(others);
  QFile::remove(SettingsFilePath());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFilePath()).path()));
  ASSERT_EQ(::symlink(QFile::encodeName(others).constData(), QFile::encodeName(SettingsFilePath()).constData()), 0);
  QStringList messages;
  vp::platform::SetMessageResponder([&](const vp::platform::MessageRequest& r) {
    messages << r.text;
    return int(vp::platform::MsgOk);
  });
  LoadSettings();
  SaveSettings();
  vp::platform::SetMessageResponder(nullptr);
  EXPECT_EQ(vp::test::Sandbox::Read(others), before);
  EXPECT_EQ(QFileInfo(SettingsFilePath()).symLinkTarget(), others);
  EXPECT_EQ(messages, QStringList{"The settings were not saved: " + SettingsFilePath() +
                                  " is a link to a file of another user."});
}

}  // namespace
