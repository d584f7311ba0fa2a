#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace vp::sheet {

// What every window of the catalogue is made in: a sandboxed program folder with a few shows,
// pictures and sounds, so that windows open in a typical state.
struct SheetScene {
  QString ProgramFolder;  // ends in "/"
  QString PictureFolder;  // a folder of generated pictures, ends in "/"
};

// One window of the main program, made in a typical state and ready to be shown. The window is
// owned by the caller.
struct CatalogueEntry {
  using Maker = std::function<QWidget*(const SheetScene&)>;
  QString Name;  // the form's name, e.g. "FrmTitle"; the sheet is Name + ".png"
  Maker Make;
};

// Every window of the main program that exists, in the order they are met.
const std::vector<CatalogueEntry>& WindowCatalogue();

// Prepares the scene under `root` (the settings point at it).
SheetScene PrepareScene(const QString& root);

// Shows `window`, lets its opening effects finish (at most `seconds`) and returns its picture.
QImage RenderWindow(QWidget* window, double seconds = 6.0);

}  // namespace vp::sheet
