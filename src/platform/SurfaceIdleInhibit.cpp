/*
 * Holds off the compositor's idle behaviour for one window's surface through the Wayland
 * idle-inhibit protocol. The constructor borrows Qt's connection and surface, finds the inhibit
 * manager with one round trip on a private queue and creates the inhibitor from it. A step that
 * fails returns early and leaves objects_ empty, which Held reports. Destroying the object ends
 * the inhibition.
 */
#include "SurfaceIdleInhibit.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstring>

#include "WindowSystem.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"

namespace vp::platform {

// The toolkit's connection is read on its own thread: our objects live on a queue of their own,
// so that waiting for the compositor's list of globals dispatches nothing of the toolkit's.
struct SurfaceIdleInhibit::Objects {
  // Borrowed from Qt: it is flushed here but never disconnected.
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_display* wrapper = nullptr;
  wl_registry* registry = nullptr;
  zwp_idle_inhibit_manager_v1* manager = nullptr;
  zwp_idle_inhibitor_v1* inhibitor = nullptr;

  // The proxies go before the queue they are attached to. The flush comes last because the destroy
  // requests are only buffered until then.
  ~Objects() {
    if (inhibitor) zwp_idle_inhibitor_v1_destroy(inhibitor);
    if (manager) zwp_idle_inhibit_manager_v1_destroy(manager);
    if (registry) wl_registry_destroy(registry);
    if (wrapper) wl_proxy_wrapper_destroy(wrapper);
    if (queue) wl_event_queue_destroy(queue);
    if (display) wl_display_flush(display);
  }
};

namespace {

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto** manager = static_cast<zwp_idle_inhibit_manager_v1**>(data);
  if (*manager || std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) != 0) return;
  *manager = static_cast<zwp_idle_inhibit_manager_v1*>(
      wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};

}  // namespace

SurfaceIdleInhibit::SurfaceIdleInhibit(QWindow* window) {
  if (!window || !OnWayland()) return;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (!native) return;
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
  if (!display || !surface) return;
  auto o = std::make_unique<Objects>();
  o->display = display;
  o->queue = wl_display_create_queue(display);
  // The wrapper carries the private queue, so the registry made from it starts on that queue while
  // Qt's own display proxy keeps the one it has.
  o->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (!o->queue || !o->wrapper) return;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(o->wrapper), o->queue);
  o->registry = wl_display_get_registry(o->wrapper);
  // OnGlobal writes the manager through this address during the round trip below, so the listener
  // has to be in place first.
  wl_registry_add_listener(o->registry, &kRegistryListener, &o->manager);
  if (wl_display_roundtrip_queue(display, o->queue) < 0 || !o->manager) return;
  o->inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(o->manager, surface);
  wl_display_flush(display);
  objects_ = std::move(o);
}

SurfaceIdleInhibit::~SurfaceIdleInhibit() = default;

bool SurfaceIdleInhibit::Held() const { return objects_ && objects_->inhibitor; }

}  // namespace vp::platform
