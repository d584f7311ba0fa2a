#pragma once
#include <QString>
#include <cstdint>

namespace vp::core {

// The share of the screen a scaled picture may fill, in per cent; a value outside (a hand-edited
// file) is taken as the nearest bound.
inline constexpr int32_t kLowestScreenPercent = 10, kHighestScreenPercent = 100;

// Every global option, one field per key of the settings file.
struct Settings {
  bool TraceEnabled = false;             // "ErrorTrace"
  int32_t Screen_Percent = 100;          // "Screen_Percent"
  int16_t Random_Speed_Adjuster = 1;     // "Random_Speed_Adjuster"
  int32_t Presentation_Mode = 0;         // "Presentation_Mode"
  QString ProgramFolder;                 // "Path", always ends in "/"
  int16_t AudioMix = 1;                  // "Audio Mix"
  int16_t DissolveType = 1;              // "Dissolve Type"
  int16_t DissolveSpeed = 30;            // "Dissolve Speed"
  int32_t C_Random = 0;                  // "C_Random"
  int16_t ShowBorder = 1;                // "Show Border"
  int16_t CancelMode = 9;                // "Cancel Mode"
  int16_t InfoBox = 0;                   // "Info Box"
  int16_t mgrain_mode = 0;               // "mgrain_mode"
  int16_t Scale_Flag = 1;                // "Scale_Flag"
  int32_t BorderSize = 3;                // "BorderSize"
  int16_t InnerBevelColor1 = 8;          // "InnerBevelColor1"
  int16_t InnerBevelColor2 = 15;         // "InnerBevelColor2"
  int16_t OuterBevelColor1 = 8;          // "OuterBevelColor1"
  int16_t OuterBevelColor2 = 15;         // "OuterBevelColor2"
  int32_t InnerBevelSize = 12;           // "InnerBevelSize"
  int32_t OuterBevelSize = 8;            // "OuterBevelSize"
  int32_t BorderColor = 1;               // "BorderColor"
  int32_t InnerBevelStyle = 1;           // "InnerBevelStyle"
  int32_t OuterBevelStyle = 2;           // "OuterBevelStyle"
  int16_t RandomFlag = 1;                // "RandomFlag"
  int16_t picinfoFlag = 1;               // "picinfoFlag"
  QString ActiveShowName = "EMPTY";      // "ActiveCSS", upper-cased
  QString ScrambledPassword;             // "Password"

  // The clear-text saver password; held in memory only.
  QString SaverPassword;
};

// Which program reads and writes the file: the screen-saver program leaves "Cancel Mode" alone.
enum class SettingsVariant { Main, Saver };

// The process's settings (one per program).
Settings& CurrentSettings();
void SetSettingsVariant(SettingsVariant variant);
SettingsVariant CurrentSettingsVariant();

inline const QString kSettingsSection = QStringLiteral("Vuemont Plexa");
inline const QString kSettingsFileName = QStringLiteral("Vuemont Plexa.ini");

// The full path of the settings file (the settings folder + "Vuemont Plexa.ini").
QString SettingsFilePath();

void LoadSettings();
void SaveSettings();
// The settings the file at `path` holds, read without tracing and without touching the
// process's own: for work begun before the program loads them.
Settings ReadSettings(const QString& path);

// The scrambler's key: five characters, the same in both programs and both directions.
// Changing it makes every stored password unreadable.
inline constexpr char kPasswordKey[] = "Vmplx";

QString ScramblePassword(const QString& clear);
QString UnscramblePassword(const QString& scrambled);

}  // namespace vp::core
