// Opens a show of 5,000 slides in the custom editor and scrolls it through, one step at a time
// and a page at a time, as the scroll bar's arrows and track do; a step is timed until the grid
// has been redrawn and every event it caused has been handled. Prints the time of the opening and
// the median, 99th percentile and worst of the steps; the last line is the worst step:
// "worst step 1.23 ms". VP_BENCH_FULL_PAINT=1 repaints the whole window at every step as well.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/AppState.h"
#include "core/Settings.h"
#include "editors/custom/create_sequence.h"
#include "forms/HubFlags.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace {

constexpr int kSlides = 5000;

void WriteShow(const QString& name) {
  vp::showdata::SlideList& list = vp::showdata::CurrentSlideList();
  list.Clear();
  for (int n = 1; n <= kSlides; ++n) {
    vp::showdata::GrowSlideList();
    vp::showdata::Slide& s = list[n];
    s.PicturePath = QStringLiteral("/home/me/pictures/holiday %1/picture %2.jpg").arg(n / 100).arg(n);
    s.Description = QStringLiteral("Slide %1 of the long summer holiday by the sea").arg(n);
    s.Delay = static_cast<std::int16_t>(n % 60);
    s.Effect = static_cast<std::int16_t>(n % 115);
    s.Speed = static_cast<std::int16_t>(n % 200);
    s.AudioPath = n % 3 ? QStringLiteral("/home/me/sounds/waves %1.wav").arg(n) : QString();
    s.AudioLoop = static_cast<std::int16_t>(n % 2);
  }
  vp::core::CurrentSettings().ActiveShowName = name;
  vp::showdata::SaveCustomShow();
  list.Clear();
}

struct Figures {
  double median, p99, worst;
  int steps;
};

Figures Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&ms](double q) { return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))]; };
  return {at(0.5), at(0.99), ms.back(), int(ms.size())};
}

// Moves the scroll bar by `action` until it stops moving; each step is timed with its drawing.
std::vector<double> Scroll(vp::editors::create_sequence& editor, QAbstractSlider::SliderAction action) {
  std::vector<double> ms;
  QScrollBar* bar = editor.VScroll1;
  for (;;) {
    const int before = bar->value();
    QElapsedTimer t;
    t.start();
    bar->triggerAction(action);
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("VP_BENCH_FULL_PAINT")) editor.repaint();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
    if (bar->value() == before) break;
  }
  return ms;
}

void Print(const char* what, const Figures& f) {
  std::printf("%-22s %6d steps  median %6.3f ms  p99 %6.3f ms  worst %6.3f ms\n", what, f.steps, f.median, f.p99,
              f.worst);
}

}  // namespace

namespace showdata = vp::showdata;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) qunsetenv(v);
  QApplication app(argc, argv);
  vp::platform::SetMessageResponder([](const vp::platform::MessageRequest& r) {
    std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
    return int(vp::platform::MsgOk);
  });
  vp::core::InitPaths();
  vp::core::LoadSettings();
  vp::platform::EnsureFolder(vp::core::CurrentSettings().ProgramFolder);
  WriteShow(QStringLiteral("Big.css"));

  QElapsedTimer open;
  open.start();
  vp::forms::Hub().EditorOpen = true;
  auto* editor = new vp::editors::create_sequence;
  editor->show();
  editor->repaint();
  const double openMs = double(open.nsecsElapsed()) / 1e6;
  if (showdata::CurrentSlideList().SlideCount != kSlides) {
    std::fprintf(stderr, "the show did not load\n");
    return 1;
  }
  vp::platform::DoEvents();
  std::printf("open %d slides          %8.1f ms\n", kSlides, openMs);

  const Figures down = Summarise(Scroll(*editor, QAbstractSlider::SliderSingleStepAdd));
  const Figures up = Summarise(Scroll(*editor, QAbstractSlider::SliderSingleStepSub));
  const Figures pages = Summarise(Scroll(*editor, QAbstractSlider::SliderPageStepAdd));
  Print("step down", down);
  Print("step up", up);
  Print("page down", pages);
  std::printf("worst step %.3f ms\n", std::max({down.worst, up.worst, pages.worst}));
  delete editor;
  return 0;
}
