#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>

#include "PictureFormat.h"

namespace vp::controls::image {

// The orientation (1 to 8, as EXIF numbers them) an EXIF block gives: a TIFF structure, maybe
// after "Exif\0\0". 1 (as stored) when it gives none or cannot be read.
int ExifOrientation(QByteArrayView exif);

// The EXIF block of a PNG ("eXIf" chunk) or WebP ("EXIF" chunk) file on `device` (open, at its
// start; left at its start), which Qt's readers of those formats leave unread. Empty without one.
QByteArray ContainerExif(PictureFormat format, QIODevice& device);

// What an EXIF orientation asks of the stored picture.
QImageIOHandler::Transformations OrientationTransformations(int orientation);

// The stored picture turned and mirrored as `t` says.
QImage Oriented(QImage image, QImageIOHandler::Transformations t);

}  // namespace vp::controls::image
