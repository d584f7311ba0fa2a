#pragma once
#include <QString>
#include <cstdint>

namespace vp::core {

// The share of the screen a scaled picture may fill, in per cent; a value outside (a hand-edited
// file) is taken as the nearest bound.
inline constexpr int32_t kLowestScreenPercent = 10, kHighestScreenPercent = 100;

// Every global option, one field per key of the settings file (the key in quotes). Colour
// numbers index the standard 16-colour palette (0 black, 7 light grey, 8 dark grey, 15 white).
struct Settings {
  // "ErrorTrace" (read only): the trace log is written when the value begins with "ON".
  bool TraceEnabled = false;
  // "Screen_Percent": how much of the screen a scaled picture fills, in per cent (10 to 100).
  int32_t Screen_Percent = 100;
  // "Random_Speed_Adjuster": speed of effects picked at random: 1 fast, 2 normal, 3 slow.
  int16_t Random_Speed_Adjuster = 1;
  // "Presentation_Mode": 1 runs shows as presentations: no saver password, the mouse ignored.
  int32_t Presentation_Mode = 0;
  // "Path" (read only): the program folder with the show files, the help file and the sound
  // program; always ends in "/".
  QString ProgramFolder;
  // "Audio Mix": a custom show's sounds play together (1) or one after another (0).
  int16_t AudioMix = 1;
  // "Dissolve Type": how one picture gives way to the next: 0 at once, 1 block dissolve, 2 effect.
  int16_t DissolveType = 1;
  // "Dissolve Speed": speed of the block dissolve, 0 (fast) to 200 (slow).
  int16_t DissolveSpeed = 30;
  // "C_Random": the custom show's order: 0 in slide order, 1 random, every slide once a pass.
  int32_t C_Random = 0;
  // "Show Border": anything but 0 draws the bevelled border around each picture.
  int16_t ShowBorder = 1;
  // "Cancel Mode": what cuts an effect short: 4 a key, 9 the mouse moving.
  int16_t CancelMode = 9;
  // "Info Box": 1 once the user asked not to see the information box at start again.
  int16_t InfoBox = 0;
  // "mgrain_mode": effect grain, 0 normal or 1 super fine (the column of the effect catalogue).
  int16_t mgrain_mode = 0;
  // "Scale_Flag": 1 scales pictures to the screen, 0 shows them at their own size (shrunk to fit).
  int16_t Scale_Flag = 1;
  // "BorderSize": width of the flat band between the two bevels of the border.
  int32_t BorderSize = 3;
  // "InnerBevelColor1", "InnerBevelColor2": the inner bevel's two colour numbers.
  int16_t InnerBevelColor1 = 8;
  int16_t InnerBevelColor2 = 15;
  // "OuterBevelColor1", "OuterBevelColor2": the outer bevel's two colour numbers.
  int16_t OuterBevelColor1 = 8;
  int16_t OuterBevelColor2 = 15;
  // "InnerBevelSize", "OuterBevelSize": the bevels' widths; below 1 the player draws no bevel.
  int32_t InnerBevelSize = 12;
  int32_t OuterBevelSize = 8;
  // "BorderColor": colour number of the flat band.
  int32_t BorderColor = 1;
  // "InnerBevelStyle", "OuterBevelStyle": the bevels' styles as the image control takes them
  // (0 none).
  int32_t InnerBevelStyle = 1;
  int32_t OuterBevelStyle = 2;
  // "RandomFlag": 1 plays the random show; anything else the custom show ActiveShowName names.
  int16_t RandomFlag = 1;
  // "picinfoFlag": the random show writes each picture's file name on the screen; the random
  // show file's own value replaces it whenever that file is read.
  int16_t picinfoFlag = 1;
  // "ActiveCSS": file name (in the program folder, upper-cased) of the custom show in use;
  // "EMPTY" for none.
  QString ActiveShowName = "EMPTY";
  // "Password": the saver password as stored, scrambled.
  QString ScrambledPassword;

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
