#pragma once
#include <QStringList>
#include <memory>

#include "SoundCommands.h"

class QLabel;
class QWidget;

namespace vp::platform {
class LinkServer;
}

namespace vp::player {

// The player form's two invisible item labels, published to the sound program over the link
// server (application and topic "VmPlexa").
class SoundLink : public SoundItems {
 public:
  explicit SoundLink(QWidget* form);
  ~SoundLink() override;

  void SetCommand(const QString& value) override;
  void SetFileName(const QString& value) override;
  // Hands everything sent so far to the system, for an end that follows at once.
  void Flush();
  // Tells a started sound program where to link.
  QStringList ClientArguments() const;
  // Why no sound program can link (no link socket could be made), or empty.
  QString OffReason() const;

  QLabel* sound_command_dde;
  QLabel* sound_filename_dde;

 private:
  std::unique_ptr<platform::LinkServer> server_;
};

inline const QString kLinkApplication = QStringLiteral("VmPlexa");
inline const QString kLinkTopic = QStringLiteral("VmPlexa");
inline const QString kCommandItem = QStringLiteral("sound_command_dde");
inline const QString kFileNameItem = QStringLiteral("sound_filename_dde");

}  // namespace vp::player
