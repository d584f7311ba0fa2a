#include "Settings.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "AppState.h"
#include "Trace.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

namespace vp::core {
namespace {

Settings gSettings;
SettingsVariant gVariant = SettingsVariant::Main;

// A value from a hand-edited file may lie outside the field's range: it is clamped.
template <typename T>
T Clamp(long v) {
  // The comparison is made in long, so T's limits must fit in one. For an 8-bit unsigned field 300
  // becomes 255 and -5 becomes 0.
  return static_cast<T>(std::clamp<long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The length counts a terminating NUL as a C buffer would: 255 leaves at most 254 characters.
// Anything from an embedded NUL on is dropped first.
QString Cut(QString v, int bufferLength) {
  const qsizetype nul = v.indexOf(QChar(0));
  if (nul >= 0) v.truncate(nul);
  if (v.size() > bufferLength - 1) v.truncate(bufferLength - 1);
  return v;
}

class Reader {
 public:
  explicit Reader(const QString& path) : file_(path) { file_.Load(); }

  template <typename T>
  void Int(const char* key, T& field, long fallback) {
    bool found = false;
    const QString v = file_.Value(kSettingsSection, QLatin1String(key), &found);
    // The fallback applies only when the key is absent; a key that is present is parsed, whatever
    // its text.
    field = Clamp<T>(found ? platform::ParseLeadingInt(v) : fallback);
  }

  QString Text(const char* key, const QString& fallback, int bufferLength) {
    bool found = false;
    const QString v = file_.Value(kSettingsSection, QLatin1String(key), &found);
    return Cut(found ? v : fallback, bufferLength);
  }

  // A value that names a file: its bytes are the name, whatever they hold.
  QString Path(const char* key, const QString& fallback, int bufferLength) {
    bool found = false;
    const QByteArray v = file_.RawValue(kSettingsSection, QLatin1String(key), &found);
    return Cut(found ? platform::PathFromNative(v) : fallback, bufferLength);
  }

 private:
  platform::ProfileFile file_;
};

// The active show is a file of the program folder, named by itself: a stored name that would
// lead out of the folder (a hand-edited "../../x.css") or names nothing is no show, and the show
// is reported missing as any other.
QString ShowNameAlone(const QString& name) {
  return platform::IsNameAlone(name) ? name : QStringLiteral("EMPTY");
}

QString TrimTrailingBlanks(QString s) {
  while (s.endsWith(' ')) s.chop(1);
  return s;
}

}  // namespace

Settings& CurrentSettings() { return gSettings; }
void SetSettingsVariant(SettingsVariant variant) { gVariant = variant; }
SettingsVariant CurrentSettingsVariant() { return gVariant; }

QString SettingsFilePath() { return App().SettingsFilePath; }

namespace {

// Every field the file holds, into `s`; fields it does not hold keep their values.
void ReadFields(Reader& r, Settings& s) {
  const Settings d;  // the defaults
  s.TraceEnabled = r.Text("ErrorTrace", "OFF", 125).left(2).toUpper() == "ON";
  r.Int("Screen_Percent", s.Screen_Percent, d.Screen_Percent);
  r.Int("Random_Speed_Adjuster", s.Random_Speed_Adjuster, d.Random_Speed_Adjuster);
  r.Int("Presentation_Mode", s.Presentation_Mode, d.Presentation_Mode);
  // Paths keep their case here: upper-casing would name another folder.
  QString folder = TrimTrailingBlanks(r.Path("Path", platform::DefaultProgramFolder(), 255));
  if (folder.isEmpty()) folder = platform::DefaultProgramFolder();
  s.ProgramFolder = platform::WithSlash(folder);
  r.Int("Audio Mix", s.AudioMix, d.AudioMix);
  r.Int("Dissolve Type", s.DissolveType, d.DissolveType);
  r.Int("Dissolve Speed", s.DissolveSpeed, d.DissolveSpeed);
  r.Int("C_Random", s.C_Random, d.C_Random);
  r.Int("Show Border", s.ShowBorder, d.ShowBorder);
  if (gVariant == SettingsVariant::Main) r.Int("Cancel Mode", s.CancelMode, d.CancelMode);
  r.Int("Info Box", s.InfoBox, d.InfoBox);
  r.Int("mgrain_mode", s.mgrain_mode, d.mgrain_mode);
  r.Int("Scale_Flag", s.Scale_Flag, d.Scale_Flag);
  r.Int("BorderSize", s.BorderSize, d.BorderSize);
  r.Int("InnerBevelColor1", s.InnerBevelColor1, d.InnerBevelColor1);
  r.Int("InnerBevelColor2", s.InnerBevelColor2, d.InnerBevelColor2);
  r.Int("OuterBevelColor1", s.OuterBevelColor1, d.OuterBevelColor1);
  r.Int("OuterBevelColor2", s.OuterBevelColor2, d.OuterBevelColor2);
  r.Int("InnerBevelSize", s.InnerBevelSize, d.InnerBevelSize);
  r.Int("OuterBevelSize", s.OuterBevelSize, d.OuterBevelSize);
  r.Int("BorderColor", s.BorderColor, d.BorderColor);
  r.Int("InnerBevelStyle", s.InnerBevelStyle, d.InnerBevelStyle);
  r.Int("OuterBevelStyle", s.OuterBevelStyle, d.OuterBevelStyle);
  r.Int("RandomFlag", s.RandomFlag, d.RandomFlag);
  r.Int("picinfoFlag", s.picinfoFlag, d.picinfoFlag);
  s.ActiveShowName = ShowNameAlone(TrimTrailingBlanks(r.Path("ActiveCSS", d.ActiveShowName, 255).toUpper()));
  s.ScrambledPassword = r.Text("Password", QString(), 125);

  s.SaverPassword = UnscramblePassword(s.ScrambledPassword);
}

}  // namespace

void LoadSettings() {
  Reader r(SettingsFilePath());
  ReadFields(r, gSettings);
  // The switch is set before the first Trace call, so that the starting line already follows the
  // file's ErrorTrace.
  SetTraceEnabled(gSettings.TraceEnabled);
  Trace("\r\n-----------------\r\nStarting vmplay52");
}

// Leaves the current settings and the trace switch untouched, but still follows the current
// variant for Cancel Mode.
Settings ReadSettings(const QString& path) {
  Reader r(path);
  Settings s;
  ReadFields(r, s);
  return s;
}

void SaveSettings() {
  const Settings& s = gSettings;
  platform::EnsureFolder(platform::WindowsFolder());
  platform::ProfileFile f(SettingsFilePath());
  f.Load();
  auto num = [&](const char* key, long v) { f.SetValue(kSettingsSection, QLatin1String(key), NumberText(v)); };
  f.SetRawValue(kSettingsSection, "ActiveCSS", platform::NativePath(s.ActiveShowName));
  num("Scale_Flag", s.Scale_Flag);
  num("Screen_Percent", s.Screen_Percent);
  num("Random_Speed_Adjuster", s.Random_Speed_Adjuster);
  num("mgrain_mode", s.mgrain_mode);
  num("Presentation_Mode", s.Presentation_Mode);
  num("Audio Mix", s.AudioMix);
  num("Dissolve Type", s.DissolveType);
  num("Dissolve Speed", s.DissolveSpeed);
  num("C_Random", s.C_Random);
  num("Show Border", s.ShowBorder);
  if (gVariant == SettingsVariant::Main) num("Cancel Mode", s.CancelMode);
  num("Info Box", s.InfoBox);
  num("InnerBevelColor1", s.InnerBevelColor1);
  num("InnerBevelColor2", s.InnerBevelColor2);
  num("OuterBevelColor1", s.OuterBevelColor1);
  num("OuterBevelColor2", s.OuterBevelColor2);
  num("InnerBevelSize", s.InnerBevelSize);
  num("OuterBevelSize", s.OuterBevelSize);
  num("InnerBevelStyle", s.InnerBevelStyle);
  num("OuterBevelStyle", s.OuterBevelStyle);
  num("BorderSize", s.BorderSize);
  num("BorderColor", s.BorderColor);
  num("RandomFlag", s.RandomFlag);
  num("picinfoFlag", s.picinfoFlag);
  gSettings.ScrambledPassword = ScramblePassword(s.SaverPassword);
  f.SetValue(kSettingsSection, "Password", gSettings.ScrambledPassword);
  // As with the old profile writes, a failure is not reported, but for a link the save will
  // not write through: the user is to know that the settings stay as they were.
  int error = 0;
  if (!f.Save(&error) && error == EPERM)
    platform::MessageBox(QStringLiteral("The settings were not saved: ") + SettingsFilePath() +
                         QStringLiteral(" is a link to a file of another user."));
}

// Each byte is XORed with a key byte and written as two letters: the high four bits count down
// from 'z' to 'k', the low four up from 'a' to 'p'. A result of 53 is 3 * 16 + 5 and becomes "wf".
QString ScramblePassword(const QString& clear) {
  QString out;
  // One byte stands for one character, so only Latin-1 text survives the round trip.
  const QByteArray bytes = clear.toLatin1();
  for (int i = 1; i <= bytes.size(); ++i) {
    const int c = static_cast<unsigned char>(bytes[i - 1]);
    // Since i starts at 1, the key is used in the order 1, 2, 3, 4, 0 and then again;
    // UnscramblePassword has to keep the same order.
    const int k = static_cast<unsigned char>(kPasswordKey[i % 5]);
    const int x = c ^ k;
    out += QChar('z' - x / 16);
    out += QChar('a' + x % 16);
  }
  return out;
}

QString UnscramblePassword(const QString& scrambled) {
  QString out;
  // A hand-edited value of odd length loses its last letter; other characters give whatever
  // code the arithmetic yields, kept to one byte.
  for (int i = 1; i + 1 <= scrambled.size(); i += 2) {
    const int c1 = scrambled[i - 1].unicode();
    const int c2 = scrambled[i].unicode();
    // The number of the character, counted from 1 as in ScramblePassword: i of 1, 3 and 5 gives 1,
    // 2 and 3.
    const int j = (i + 1) / 2;
    const int k = static_cast<unsigned char>(kPasswordKey[j % 5]);
    // Rebuilds the byte from its letters, "wf" giving 3 * 16 + 5 = 53; a second XOR with the same
    // key byte then undoes the first.
    const int v = (((('z' - c1) * 16) + (c2 - 'a')) ^ k) & 0xFF;
    out += QChar(v);
  }
  return out;
}

}  // namespace vp::core
