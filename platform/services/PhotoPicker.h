#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

// The photo picker: image files chosen by the user. Without a photo library on this platform it
// offers a file sheet over the app window, in the user's Pictures folder, showing images only;
// NOMVARA_PHOTOS (files separated by ':' or ',') answers without a sheet.
class PhotoPicker final
{
public:
    PhotoPicker() = delete;

    // Up to `maxCount` files (several at once when `maxCount` is above 1), later on the main thread
    // and only while `context` exists; an empty list when the user cancels. Never blocks.
    static void pickPhotos(QWidget *parent, int maxCount, QObject *context,
                           std::function<void(const QStringList &files)> done);
    // The same, also telling how many chosen files were left out for want of room.
    static void pickPhotosCounted(QWidget *parent, int maxCount, QObject *context,
                                  std::function<void(const QStringList &files, int leftOut)> done);
    // The readable files NOMVARA_PHOTOS names, in order; empty when it is unset.
    static QStringList photosFromEnvironment();
    static bool hasEnvironmentPhotos();
    // File-name patterns of the pictures offered, and the folder the picker opens in (the user's
    // Pictures folder, else home).
    static QStringList imageNamePatterns();
    static QString startFolder();
};
