#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// Reads a picked photo at the size it is shown or sent. A phone photo of 48 megapixels or more
// decodes to more than the image reader's default limit (128 MB) and would not be read at all:
// the reader scales it while decoding instead, so only the smaller picture is ever held. Decoding
// such a photo takes about a second, so the screens read through readLater, off the interface
// thread.
class RecordPhotoReader final
{
public:
    RecordPhotoReader() = delete;

    // The photo upright (its orientation tag applied), scaled down to `box` by `mode` when larger;
    // a null image when the file cannot be read.
    static QImage read(const QString &file, const QSize &box, Qt::AspectRatioMode mode);

    // read() on the photo thread; `done` gets the image on the interface thread, while `context`
    // exists.
    static void readLater(const QString &file, const QSize &box, Qt::AspectRatioMode mode, QObject *context,
                          std::function<void(const QImage &)> done);

    // Runs `work` on the photo thread and hands its result to `done` on the interface thread, while
    // `context` exists. Photos are read one at a time: two large decodes at once would add up.
    template <typename Result>
    static void runLater(QObject *context, std::function<Result()> work, std::function<void(const Result &)> done)
    {
        QPointer<QObject> target(context);
        startOnPhotoThread([target, work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<Result>(work());
            deliver([target, done = std::move(done), result] {
                if (target && done)
                    done(*result);
            });
        });
    }

private:
    static void startOnPhotoThread(std::function<void()> task);
    // Runs `call` on the interface thread (the application object's).
    static void deliver(std::function<void()> call);
};
