#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

// The photo picker: image files chosen by the user. Without a photo library on this platform it
// offers a file dialog; NOMVARA_PHOTOS (files separated by ':' or ',') answers without a dialog.
class PhotoPicker final
{
public:
    PhotoPicker() = delete;

    // Up to `maxCount` files, later on the main thread and only while `context` exists; an empty
    // list when the user cancels. Never blocks.
    static void pickPhotos(QWidget *parent, int maxCount, QObject *context,
                           std::function<void(const QStringList &files)> done);
    // The readable files NOMVARA_PHOTOS names, in order; empty when it is unset.
    static QStringList photosFromEnvironment();
    static bool hasEnvironmentPhotos();
};
