#include "SdlFunctions.h"

#include <dlfcn.h>
#include <map>

namespace vp::controls {

namespace {

// The libraries loaded so far by name, never unloaded: the voices keep pointers into them.
std::map<QByteArray, SdlFunctions>& Loaded() {
  static std::map<QByteArray, SdlFunctions> loaded;
  return loaded;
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
