#pragma once
#include <QString>
#include <QStringList>

namespace vp::platform {

// Folder of the running executable, ending in "/".
QString ExecutableFolder();
// Starts `program` from the folder of our own executable, detached, with `arguments`
// passed as they are (never through a shell). Returns false when it could not be started.
bool StartBesideSelf(const QString& program, const QStringList& arguments);

}  // namespace vp::platform
