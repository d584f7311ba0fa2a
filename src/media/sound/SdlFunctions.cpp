#include "SdlFunctions.h"

#include <dlfcn.h>
#include <map>

namespace vp::controls {

namespace {

// The libraries loaded so far by name, never unloaded: the voices keep pointers into them.
// The table is never destroyed either: the process's sound player closes the device from its
// own destructor at exit, which may come after the table's would have.
std::map<QByteArray, SdlFunctions>& Loaded() {
  static auto* loaded = new std::map<QByteArray, SdlFunctions>;
  return *loaded;
}

QString LoaderError() { return QStringLiteral("no sound library: ") + QString::fromLocal8Bit(::dlerror()); }

// Fills every pointer from the open library; false at the first one it lacks.
bool Resolve(void* library, SdlFunctions& functions) {
#define VP_SDL_RESOLVE(name)                                                           \
  functions.name = reinterpret_cast<decltype(functions.name)>(::dlsym(library, #name)); \
  if (!functions.name) return false;
  VP_SDL_FUNCTIONS(VP_SDL_RESOLVE)
#undef VP_SDL_RESOLVE
  return true;
}

}  // namespace

const SdlFunctions* LoadSdlFunctions(const QByteArray& library, QString& error) {
  const auto known = Loaded().find(library);
  if (known != Loaded().end()) return &known->second;
  // Local: nothing else in the process is to find these names by accident.
  void* handle = ::dlopen(library.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = LoaderError();
    return nullptr;
  }
  SdlFunctions functions;
  if (!Resolve(handle, functions)) {
    error = LoaderError();
    ::dlclose(handle);
    return nullptr;
  }
  return &Loaded().emplace(library, functions).first->second;
}

}  // namespace vp::controls
