#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include "TextFit.h"
#include "Waits.h"
#include "platform/Events.h"
#include "platform/X11Display.h"
#include "saver/ControlForm.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xlib.h>

using namespace vp::saver;
namespace x11 = vp::platform::x11;

namespace {

Display* Dpy() { return static_cast<Display*>(x11::Connection()); }

// A host window made outside Qt, as the preview's host would be.
class HostWindow {
 public:
  explicit HostWindow(int width = 200, int height = 150) {
    id_ = XCreateSimpleWindow(Dpy(), DefaultRootWindow(Dpy()), 0, 0, unsigned(width), unsigned(height), 0, 0, 0);
    XMapWindow(Dpy(), id_);
    XSync(Dpy(), False);
  }
  ~HostWindow() { Destroy(); }
  void Destroy() {
    if (!id_) return;
    XDestroyWindow(Dpy(), id_);
    XSync(Dpy(), False);
    id_ = 0;
  }
  void Resize(int width, int height) {
    XResizeWindow(Dpy(), id_, unsigned(width), unsigned(height));
    XSync(Dpy(), False);
  }
  x11::WindowId Id() const { return id_; }

 private:
  x11::WindowId id_ = 0;
};

x11::WindowId ParentOf(x11::WindowId window) {
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(Dpy(), window, &root, &parent, &children, &n)) return 0;
  if (children) XFree(children);
  return parent;
}

::testing::AssertionResult WaitForEffectEnd(ControlForm& form) {
  return vp::test::WaitFor("the end of the preview's effect", 30, [&] { return form.Timer1()->isActive(); });
}

}  // namespace

TEST(ControlFormX11, LabelFillsTheHostAsItWasAtLoad) {
  ASSERT_TRUE(x11::Available());
  HostWindow host(200, 150);
  ControlForm form(host.Id());
  form.Load();
  vp::controls::FxLabel* label = form.FXLabel1();
  EXPECT_EQ(label->caption(), "Vuemont");
  EXPECT_EQ(ParentOf(label->winId()), host.Id());
  EXPECT_TRUE(vp::test::WaitFor("the label filling the host", 10,
                                [&] { return x11::ClientSize(label->winId()) == QSize(200, 150); }));
  EXPECT_FALSE(form.isVisible());  // the form itself never shows
  EXPECT_TRUE(form.Previewing());
  EXPECT_TRUE(form.Timer1()->isActive());
  EXPECT_EQ(form.Timer1()->interval(), 2100);
  // A later change of the host's size is not followed.
  host.Resize(300, 220);
  vp::platform::DoEvents();
  EXPECT_EQ(label->size(), QSize(200, 150));
}

// A host larger than the desktop gets the label at the desktop's size in its middle: the label
// draws its effects at its whole size (32767 x 32767 took 4 GB).
TEST(ControlFormX11, AHostLargerThanTheDesktopGetsTheLabelAtTheDesktopsSizeInItsMiddle) {
  ASSERT_TRUE(x11::Available());
  const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
  const struct {
    QSize host;
    QRect label;
  } cases[] = {
      {{8000, 8000}, {{(8000 - desktop.width()) / 2, (8000 - desktop.height()) / 2}, desktop}},
      {{32767, 120}, {{(32767 - desktop.width()) / 2, 0}, QSize(desktop.width(), 120)}},
      {desktop, {{0, 0}, desktop}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.host.width() << "x" << c.host.height());
    HostWindow host(c.host.width(), c.host.height());
    ControlForm form(host.Id());
    form.Load();
    EXPECT_EQ(form.FXLabel1()->geometry(), c.label);
    EXPECT_TRUE(vp::test::WaitFor("the label at its size", 10,
                                  [&] { return x11::ClientSize(form.FXLabel1()->winId()) == c.label.size(); }));
  }
}

TEST(ControlFormX11, WordFitsTheHostsPreviewWindow) {
  // The display settings' small preview, and the larger ones of other hosts.
  for (const QSize size : {QSize(152, 112), QSize(200, 150), QSize(320, 240)}) {
    SCOPED_TRACE(size.width());
    HostWindow host(size.width(), size.height());
    ControlForm form(host.Id());
    form.Load();
    EXPECT_EQ(vp::test::TextFitReport(form.FXLabel1()).toStdString(), "");
    EXPECT_EQ(vp::test::TextFitReport(&form).toStdString(), "");
  }
}

TEST(ControlFormX11, EachTickPlaysOneRandomEffectAndRestsAfterIt) {
  HostWindow host;
  ControlForm form(host.Id());
  form.Load();
  for (int round = 0; round < 3; ++round) {
    form.Timer1_Timer();
    EXPECT_FALSE(form.Timer1()->isActive()) << "the timer rests while the effect plays";
    const int effect = form.FXLabel1()->labelEffect();
    EXPECT_GE(effect, 1);
    EXPECT_LE(effect, ControlForm::kEffectCount);
    EXPECT_TRUE(form.FXLabel1()->effectEnabled());
    ASSERT_TRUE(WaitForEffectEnd(form)) << "Notify starts the 2.1 s rest again";
    EXPECT_TRUE(form.IsLoaded());
  }
}

TEST(ControlFormX11, DestroyedHostEndsThePreviewAtTheNextTick) {
  HostWindow host;
  ControlForm form(host.Id());
  bool unloaded = false;
  QObject::connect(&form, &ControlForm::Unloaded, [&] { unloaded = true; });
  form.Load();
  form.Timer1_Timer();  // an effect is playing when the host goes
  host.Destroy();
  ASSERT_TRUE(vp::test::WaitFor("the preview noticing its host is gone", 10, [&] { return !form.Previewing(); }));
  // The end is due within one rest, whether or not the effect has finished.
  EXPECT_TRUE(form.Timer1()->isActive());
  EXPECT_EQ(form.Timer1()->interval(), 2100);
  EXPECT_TRUE(vp::test::WaitFor("the preview's unload", 10, [&] { return unloaded; }));
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(form.FXLabel1(), nullptr);
}

TEST(ControlFormX11, EffectEndingAfterTheHostWentDoesNotPutOffTheEnd) {
  HostWindow host;
  ControlForm form(host.Id());
  form.Load();
  form.Timer1_Timer();  // an effect is playing
  host.Destroy();
  ASSERT_TRUE(vp::test::WaitFor("the preview noticing its host is gone", 10, [&] { return !form.Previewing(); }));
  ASSERT_TRUE(form.Timer1()->isActive());
  // Some of the rest has passed when the effect reports its end: the end stays where it was due.
  ASSERT_TRUE(vp::test::WaitFor("a part of the rest passing", 10, [&] { return form.Timer1()->remainingTime() < 1800; }));
  form.FXLabel1_Notify();
  EXPECT_LT(form.Timer1()->remainingTime(), 1800);
}

TEST(ControlFormX11, NoHostWindowEndsAtTheFirstTick) {
  HostWindow gone;
  const x11::WindowId vanished = gone.Id();
  gone.Destroy();
  for (x11::WindowId id : {x11::WindowId(0), vanished}) {
    ControlForm form(id);
    bool unloaded = false;
    QObject::connect(&form, &ControlForm::Unloaded, [&] { unloaded = true; });
    form.Load();
    EXPECT_FALSE(form.FXLabel1()->isVisible()) << id;
    form.Timer1_Timer();
    EXPECT_TRUE(unloaded) << id;
  }
}
