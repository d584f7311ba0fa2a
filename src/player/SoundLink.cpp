/*
 * Publishes the sound command and file name through a link server, keeping a hidden label in step
 * with each. Both items are added before the server starts, and a value set later goes to the
 * label first, then to the server.
 */
#include "SoundLink.h"

#include <QLabel>

#include "platform/LinkServer.h"

namespace vp::player {

SoundLink::SoundLink(QWidget* form)
    : sound_command_dde(new QLabel(form)),
      sound_filename_dde(new QLabel(form)),
      server_(std::make_unique<platform::LinkServer>(kLinkApplication, kLinkTopic)) {
  sound_command_dde->setObjectName(kCommandItem);
  sound_filename_dde->setObjectName(kFileNameItem);
  sound_command_dde->hide();
  sound_filename_dde->hide();
  server_->AddItem(kCommandItem);
  server_->AddItem(kFileNameItem);
  server_->Start();  // without a socket the show runs silent
}

// Defined here because the header only forward-declares LinkServer, and unique_ptr needs the
// complete type to delete it.
SoundLink::~SoundLink() = default;

void SoundLink::SetCommand(const QString& value) {
  sound_command_dde->setText(value);
  server_->SetValue(kCommandItem, value);
}

void SoundLink::SetFileName(const QString& value) {
  sound_filename_dde->setText(value);
  server_->SetValue(kFileNameItem, value);
}

void SoundLink::Flush() { server_->Flush(); }

QStringList SoundLink::ClientArguments() const { return server_->ClientArguments(); }

QString SoundLink::OffReason() const { return server_->IsListening() ? QString() : server_->StartError(); }

}  // namespace vp::player
