#include "FrmNoFiles.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/MonitorAreas.h"

namespace vp::player {

FrmNoFiles::FrmNoFiles(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      Label1(new QLabel(this)) {
  setObjectName(QStringLiteral("frmNoFiles"));
  setWindowTitle(QStringLiteral("No pictures to display!"));
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setFixedSize(480, 150);

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral(
      "Vuemont has found NO pictures in the current Vuemont configuration. Please select either a Random or "
      "Custom vuemont from the configuration screen and add some pictures to the vuemont."));
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(14.25);
  Label1->setFont(font);
  QPalette labelPal = Label1->palette();
  labelPal.setColor(QPalette::WindowText, Qt::red);
  Label1->setPalette(labelPal);
  Label1->setWordWrap(true);
  Label1->setGeometry(12, 8, width() - 24, height() - 16);

  Timer1.setInterval(7000);
  connect(&Timer1, &ClockTimer::Timer, this, [this] {
    // ClockTimer is periodic, so it is stopped before the dialog closes; otherwise it would go on
    // firing while the dialog is hidden.
    Timer1.setEnabled(false);
    accept();
  });
}

void FrmNoFiles::showEvent(QShowEvent* event) {
  // Centred on the screen when it loads.
  platform::CentreOnPrimaryMonitor(this, size());
  Timer1.setEnabled(true);
  QDialog::showEvent(event);
}

}  // namespace vp::player
