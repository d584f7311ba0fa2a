#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vp::showdata {

// The random show: the folders its pictures and sounds come from, and its few options.
// Folder lists are in order; folder i (1-based) is entry i - 1, and the count is the list's size.
// Folder paths are kept without a final "/".
struct RandomShowConfig {
  std::int16_t LoopAudio = 0;          // 1 = the show's audio files loop
  std::int16_t ShowFileNames = 1;      // 1 = the player shows each picture's file name
  std::int16_t RandomReserved = 0;     // never set by the program; written back as read
  std::int16_t PictureDelay = 15;      // seconds per picture
  std::int16_t PictureSubfolders = 0;  // 1 = search the picture folders' subfolders too
  std::int16_t AudioSubfolders = 0;    // 1 = search the audio folders' subfolders too
  QStringList PictureFolders;
  QStringList AudioFolders;
};

inline constexpr char kRandomShowFileName[] = "vuemonts.rss";

// The process's random show.
RandomShowConfig& CurrentRandomShow();

// The sounds a random show plays, in the order they are looked for: "*.wav", "*.mid" (its
// pictures: PicturePatterns.h).
const QStringList& AudioPatterns();

// The configuration without a file (a first start): the table's values; the pictures of the
// user's pictures folder, or, where that holds none of its own, those of the pictures folder and
// of the system's wallpaper folders that exist, with their subfolders; the sounds of the Windows folder (the
// settings folder). Folders without their final "/".
RandomShowConfig DefaultRandomShow();

// The path of "vuemonts.rss" in ProgramFolder (or in `programFolder`), found without regard to case.
QString RandomShowPath();
QString RandomShowPathIn(const QString& programFolder);

// Reads "vuemonts.rss": line 1 FileSignature, LoopAudio, ShowFileNames, RandomReserved,
// PictureDelay, PictureSubfolders, AudioSubfolders, the picture and the audio folder counts;
// then the picture folders and the audio folders, one per line.
// No file: the defaults, no message. Any other failure: a message with the error text alone; the
// fields read before the failure keep their new values (folders read so far replace the first
// entries of their list), the others their old ones. Afterwards picinfoFlag = ShowFileNames.
void LoadRandomShow();

// What LoadRandomShow would read now, without a message and leaving CurrentRandomShow() and the
// file signature as they are: the defaults without a file, nothing when the file cannot be read whole.
// `programFolder` is the folder the file is looked for in (ProgramFolder of the settings in force).
std::optional<RandomShowConfig> PeekRandomShow(const QString& programFolder);

// Writes CurrentRandomShow() to "vuemonts.rss", replacing the file atomically (a failed save
// leaves the previous file). Returns 0, or the error number after a message with its text alone.
int SaveRandomShow();

}  // namespace vp::showdata
