/*
 * Numbers each request and lists its folder on a pool thread; the finished handler, back on this
 * object's thread, emits Ready only if its number is still the latest.
 */
#include "FolderReader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace vp::controls {

FolderReader::FolderReader(QObject* parent) : QObject(parent) {}

FolderReader::~FolderReader() = default;

void FolderReader::Read(const QString& folder, RowMaker makeRows) {
  const unsigned long generation = ++generation_;
  auto* watcher = new QFutureWatcher<std::vector<BrowseRow>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, folder, generation] {
    watcher->deleteLater();
    if (generation != generation_) return;
    delivered_ = generation;
    emit Ready(folder, watcher->result());
  });
  // The job holds copies only: it may outlive this reader and its list.
  watcher->setFuture(QtConcurrent::run([folder, makeRows = std::move(makeRows)] {
    return makeRows(folder, platform::ReadDirectory(folder));
  }));
}

// The new number makes any running job stale, and recording it as delivered turns Busy off at
// once; the job itself still runs to its end.
void FolderReader::Forget() { delivered_ = ++generation_; }

}  // namespace vp::controls
