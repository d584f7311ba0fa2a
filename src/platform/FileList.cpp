#include "FileList.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "NativePath.h"
#include "Paths.h"

namespace vp::platform {
namespace {

// Name order without regard to case, as QString's own comparison gives it, but without its
// cost for the names folders mostly hold: as long as both names are plain ASCII the letters
// are folded here; from the first other character on Qt compares.
int CompareNoCase(const QString& a, const QString& b) {
  const QChar* p = a.constData();
  const QChar* q = b.constData();
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t x = p[i].unicode(), y = q[i].unicode();
    if (x >= 128 || y >= 128) return a.compare(b, Qt::CaseInsensitive);
    if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
    if (y >= 'A' && y <= 'Z') y = char16_t(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::vector<DirEntry> ReadDirectory(const QString& folder) {
  std::vector<DirEntry> out;
  const QByteArray path = NativePath(folder.isEmpty() ? QString(".") : folder);
  DIR* dir = opendir(path.constData());
  if (!dir) return out;
  const int fd = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    DirEntry entry;
    entry.name = PathFromNative(n);
    unsigned char type = e->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) type = DT_LNK;
    }
    entry.isLink = type == DT_LNK;
    if (type == DT_UNKNOWN || type == DT_LNK) {
      struct stat st;
      if (fstatat(fd, n, &st, 0) == 0) type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    entry.isDirectory = type == DT_DIR;
    entry.isFile = type == DT_REG;
    out.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    const int c = CompareNoCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  return out;
}

bool WildcardMatch(const QString& name, const QString& pattern) {
  // Iterative matcher with one backtrack point: linear for the patterns used here.
  int n = 0, p = 0, starP = -1, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP >= 0) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

QStringList ListFiles(const QString& folder, const QString& pattern) {
  QStringList out;
  for (const DirEntry& e : ReadDirectory(folder))
    if (e.isFile && WildcardMatch(e.name, pattern)) out << e.name;
  return out;
}

QStringList ListSubfolders(const QString& folder) {
  QStringList out;
  for (const DirEntry& e : ReadDirectory(folder))
    if (e.isDirectory) out << e.name;
  return out;
}

QString CaselessKey(const QString& name) {
  // Upper-casing first maps every spelling that upper-cases alike ("straße", "STRASSE") to one
  // form, which folding then makes comparable ("ışık" and "IŞIK" both become "işik").
  return name.toUpper().toCaseFolded();
}

bool IsNameAlone(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  return !name.contains('/') && !name.contains('\\') && !name.contains(QChar(0));
}

QString FindFileNoCase(const QString& folder, const QString& name) {
  const QString base = WithSlash(folder);
  if (PathExists(base + name)) return base + name;
  const QString key = CaselessKey(name);
  for (const DirEntry& e : ReadDirectory(folder))
    if (!e.isDirectory && CaselessKey(e.name) == key) return base + e.name;
  return base + name;
}

}  // namespace vp::platform
