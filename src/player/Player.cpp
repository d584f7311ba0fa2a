/*
 * Parses launch options and starts the form, leaving defaults in place for arguments it does not
 * recognise.
 */
#include "Player.h"

#include "Discovery.h"

namespace vp::player {

PlayerLaunch LaunchFromArguments(const QStringList& arguments) {
  PlayerLaunch launch;
  for (const QString& arg : arguments) {
    // Takes everything after the first "=", so a folder name may itself contain "=".
    const QString value = arg.section('=', 1);
    if (arg.startsWith(QStringLiteral("--embed-into="))) {
      bool ok = false;
      const unsigned long id = value.toULong(&ok, 0);  // decimal or 0x-hex, as hosts write it
      if (ok) launch.EmbedInto = id;
    } else if (arg.startsWith(QStringLiteral("--snapshot-dir="))) {
      launch.SnapshotFolder = value;
    } else if (arg.startsWith(QStringLiteral("--passes="))) {
      // Text that is not a number, or a negative one, becomes 0, meaning no limit.
      launch.PassLimit = std::max(0, value.toInt());
    }
  }
  return launch;
}

Vmplay52* ShowPlayerForm(const PlayerLaunch& launch) {
  const DiscoveryAhead ahead;  // lasts for the load, which takes its lists
  auto* form = new Vmplay52(launch);
  form->Load();
  // Load can already have unloaded the form, which must then not be shown.
  if (!form->Unloaded()) form->show();
  return form;
}

}  // namespace vp::player
