#include "Process.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

#include "Paths.h"

extern char** environ;

namespace vp::platform {
namespace {

// The new program starts in a session of its own (a terminal's interrupt meant for us does not
// reach it), with no signal blocked and the usual signal actions.
bool SpawnDetached(const QByteArray& path, const std::vector<QByteArray>& arguments, pid_t& pid) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.constData()));
  for (const QByteArray& a : arguments) argv.push_back(const_cast<char*>(a.constData()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGCHLD}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const int result = posix_spawn(&pid, path.constData(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return result == 0;
}

// The child is collected when it ends, so that it never lingers as a zombie of ours.
void CollectWhenEnded(pid_t pid) {
  try {
    std::thread([pid] {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child is collected when this program ends.
  }
}

}  // namespace

QString ExecutableFolder() {
  if (QCoreApplication::instance()) return WithSlash(QCoreApplication::applicationDirPath());
  return WithSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2));
}

bool StartBesideSelf(const QString& program, const QStringList& arguments) {
  const QString path = ExecutableFolder() + program;
  if (!QFileInfo(path).isExecutable()) return false;
  // A spawn rather than a fork: it costs the same however much memory this program holds.
  std::vector<QByteArray> args;
  for (const QString& a : arguments) args.push_back(QFile::encodeName(a));
  pid_t pid = 0;
  if (!SpawnDetached(QFile::encodeName(path), args, pid)) return false;
  CollectWhenEnded(pid);
  return true;
}

}  // namespace vp::platform
