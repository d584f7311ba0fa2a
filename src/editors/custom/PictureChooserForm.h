#pragma once
#include <QPushButton>
#include <QRect>
#include <QString>

#include "AutoPreviewSwitch.h"
#include "forms/FolderBrowser.h"
#include "SlideChanges.h"
#include "showdata/PicturePatterns.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "previews/PicturePreview.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vp::controls {
class FxImage;
}

namespace vp::dialogs {

// The picture files the dialogs offer.
inline const QString& kPicturePattern = showdata::PictureFilter();

// How one of these dialogs is laid out and behaves.
struct PictureChooserDesign {
  QString name;
  QString caption;
  int outerWidth = 0, outerHeight = 0;
  BrowserPlaces browser;
  QRect image;                 // pixels
  previews::PictureBox box;    // twips
  QRect autoPreview;           // pixels
  AutoPreviewRules rules;
  bool plainClickClears = true;  // a click on a file without "Auto preview" empties the preview
};

// What the dialogs that put picture files into the show share: the drive, folder and file lists
// opening where the last of them closed, the small preview with its "Auto preview" box, and
// the folder remembered when the dialog closes through its buttons.
class PictureChooserForm : public forms::Form {
  Q_OBJECT

 public:
  controls::DriveListBox* Drive1;
  controls::DirListBox* Dir1;
  controls::FileListBox* File1;
  controls::FxImage* FXImage1;
  QCheckBox* Check2;  // "Auto preview"
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};

  // What the dialog changed in the show.
  SlideChanges Changes;

  previews::PicturePreview* Preview() const { return preview_; }

 protected:
  PictureChooserForm(QWidget* parent, const PictureChooserDesign& design);
  ~PictureChooserForm() override;

  // Adds button `index` at `place` (pixels).
  QPushButton* AddCommand(int index, const QString& caption, const QRect& place);
  // Makes button `index` the Preview button that "Auto preview" greys.
  void UsePreviewButton(int index);

  void Load() override;
  void Activate() override;

  void PreviewSelected();
  // Closes the dialog, remembering the file list's folder for the next one.
  void CloseRemembering();
  void RememberFolder();
  FolderBrowser* Browser() const { return browser_; }

  // The label "Enter a description of picture" and the description box under it.
  struct DescriptionBox {
    QLabel* label;
    QLineEdit* text;
  };
  DescriptionBox AddDescriptionBox(const QRect& label, const QRect& box);

  // The selected file's full path when a file is selected (its name longer than three
  // characters), else empty.
  QString ChosenPicture() const;
  // What "&Ok" takes: the folder is remembered and `path` is the chosen picture (empty when none
  // is chosen). False, after telling the user, when the chosen picture has gone since it was
  // listed: the list is read again and the dialog stays, so that the user can choose another.
  bool TakeChoice(QString& path);

 private:
  void FileClicked();

  const PictureChooserDesign design_;
  FolderBrowser* browser_;
  previews::PicturePreview* preview_;
  AutoPreviewSwitch* autoPreview_ = nullptr;
};

// Tells the user that pictures listed a moment ago have gone ("Picture file not found.").
void ReportMissingPictures(const QStringList& paths, QWidget* parent);

}  // namespace vp::dialogs
