/*
 * Keeps one pool for the whole process, capped at two threads on first use.
 */
#include "DecodePool.h"

namespace vp::controls::image {

QThreadPool& DecodePool() {
  static QThreadPool pool;
  static const bool configured = [] {
    pool.setMaxThreadCount(2);
    return true;
  }();
  (void)configured;
  return pool;
}

}  // namespace vp::controls::image
