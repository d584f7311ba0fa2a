#include "ScreenCovers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/MonitorAreas.h"
#include "platform/WindowSystem.h"

namespace vp::player {
namespace {

QWidget* MakeCover(const QRect& monitor) {
  auto* cover = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                         Qt::BypassWindowManagerHint);
  cover->setObjectName(QStringLiteral("ScreenCover"));
  cover->setProperty("vpNotAForm", true);  // never keeps the program running
  cover->setAttribute(Qt::WA_QuitOnClose, false);
  QPalette p = cover->palette();
  p.setColor(QPalette::Window, Qt::black);
  cover->setPalette(p);
  cover->setAutoFillBackground(true);
  cover->setCursor(Qt::BlankCursor);
  if (QScreen* screen = platform::OnWayland() ? QGuiApplication::screenAt(monitor.center()) : nullptr) {
    // Under Wayland a window cannot place itself: a fullscreen toplevel on that output. The
    // native window is told its screen itself: the widget's screen alone leaves it on the primary.
    cover->setScreen(screen);
    cover->winId();
    cover->windowHandle()->setScreen(screen);
    cover->showFullScreen();
    return cover;
  }
  cover->setGeometry(monitor);
  cover->show();
  return cover;
}

}  // namespace

ScreenCovers::ScreenCovers() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  connect(app, &QGuiApplication::screenAdded, this, &ScreenCovers::Rebuild);
  connect(app, &QGuiApplication::screenRemoved, this, [this] {
    Rebuild();
    emit PrimaryChanged();  // the show's own monitor may be the one that went
  });
  connect(app, &QGuiApplication::primaryScreenChanged, this, [this] {
    Rebuild();
    emit PrimaryChanged();
  });
  // screenAdded is not emitted for screens already connected, so the first set is built here.
  Rebuild();
}

ScreenCovers::~ScreenCovers() {
  // The covers have no parent to delete them; a QPointer whose window is already gone gives null,
  // which delete ignores.
  for (auto& cover : covers_) delete cover.data();
}

std::vector<QWidget*> ScreenCovers::Covers() const {
  std::vector<QWidget*> out;
  for (const auto& cover : covers_)
    if (cover) out.push_back(cover.data());
  return out;
}

void ScreenCovers::Rebuild() {
  for (auto& cover : covers_) delete cover.data();
  covers_.clear();
  for (const QRect& monitor : platform::CurrentMonitors().others) covers_.emplace_back(MakeCover(monitor));
}

}  // namespace vp::player
