#pragma once

#include <QObject>
#include <QString>

// One utterance as the player hands it to a synthesiser.
struct CXUtterance
{
    QString text;
    QString language = QStringLiteral("zh-CN");
    float rate = 0.5f;            // 0..1, 0.5 is the normal pace
    float volume = 1.0f;          // 0..1
    float pitchMultiplier = 1.0f; // 0.5..2, 1 is the voice's own pitch
    int postUtteranceDelayMs = 500;
};

// A speech synthesiser that says one utterance at a time. It emits finished() once per utterance
// that ends on its own; stop() ends the current one without finished().
class CXTextToSayBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~CXTextToSayBackend() override = default;

    virtual void speak(const CXUtterance &utterance) = 0;
    virtual void stop() = 0;

signals:
    void finished();
};
