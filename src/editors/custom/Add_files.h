#pragma once
#include "PictureChooserForm.h"
#include "SlideEdits.h"

#include <functional>

class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace vp::dialogs {

class DelayBox;

// "Add pictures to slide show": one slide per chosen picture file (several may be chosen), or
// for every file of the folder, appended after the last slide or inserted before the current
// one, each with the delay of the box. With "Edit descriptions" set, the description dialog
// follows for the new slides (RunAddPictures).
class Add_files : public PictureChooserForm {
  Q_OBJECT

 public:
  // `currentSlide` is where "Insert" puts the new slides.
  Add_files(QWidget* parent, int currentSlide);
  ~Add_files() override;

  QCheckBox* Check1;        // "Edit descriptions"
  QRadioButton* Option1;    // "Insert"
  QRadioButton* Option2;    // "Append"
  QLineEdit* Text1;         // the delay
  QScrollBar* VScroll1;     // its spinner

  // The slides created, and whether their descriptions are asked for next.
  AddedRange Added;
  bool EditDescriptions = false;

 protected:
  void Load() override;

 private:
  void AddFiles(bool all);

  int currentSlide_;
  DelayBox* delay_;
};

// What adding pictures changed: the slides created and the grid to redraw.
struct AddOutcome {
  AddedRange Added;
  SlideChanges Changes;
};

// The add dialog over `owner`, then, when it asks for them, the descriptions of the new slides.
// `redraw` (optional) is given what each of the two changed as soon as it closes, so that the
// owner's view follows.
AddOutcome RunAddPictures(QWidget* owner, int currentSlide,
                          const std::function<void(const SlideChanges&)>& redraw = {});

}  // namespace vp::dialogs
