#pragma once
#include <array>

#include "forms/ControlArray.h"
#include "forms/Form.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace vp::controls {
class FxImage;
}
namespace vp::core {
struct Settings;
}

namespace vp::dialogs {

// The ten border values in the order of the editor's bars.
inline constexpr int kBorderValueCount = 10;
using BorderValues = std::array<int, kBorderValueCount>;

// One bar of the editor: its label, range, default and the setting it edits.
struct BorderBar {
  const char* Label;
  int Min, Max, Default;
  int (*Get)(const core::Settings&);
  void (*Set)(core::Settings&, int);
};
const std::array<BorderBar, kBorderValueCount>& BorderBars();

BorderValues BorderValuesOf(const core::Settings& settings);
BorderValues DefaultBorderValues();
// Gives the image control the frame the ten values describe (colour numbers through the
// 16-colour table).
void ApplyBorder(controls::FxImage& image, const BorderValues& values);

// The border editor: ten scroll bars and a preview of the frame that follows every step.
// "&Ok" copies the bars into the settings (saved later by the options' "Ok"); "&Cancel" keeps them.
class FrmBorder : public forms::Form {
  Q_OBJECT

 public:
  explicit FrmBorder(QWidget* parent = nullptr);

  // HScroll1 .. HScroll10 by their number.
  QScrollBar* HScroll(int number) const { return bars_[size_t(number - 1)]; }
  BorderValues BarValues() const;
  controls::FxImage* FXImage1;
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};

 protected:
  void Load() override;
  void Activate() override;

 private:
  void BarChanged();
  void SSCommand1_Click(int index);
  void Defaults();

  std::array<QScrollBar*, kBorderValueCount> bars_{};
  std::array<QLabel*, kBorderValueCount> labels_{};
};

}  // namespace vp::dialogs
