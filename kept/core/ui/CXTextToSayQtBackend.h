#pragma once

#include "kept/core/ui/CXTextToSayBackend.h"

#include <memory>

class QTextToSpeech;

// Speaks through Qt's QTextToSpeech, on speech-dispatcher when it is installed, with a voice of the
// utterance's language when the engine has one.
class CXTextToSayQtBackend final : public CXTextToSayBackend
{
    Q_OBJECT
public:
    explicit CXTextToSayQtBackend(QObject *parent = nullptr);
    ~CXTextToSayQtBackend() override;

    void speak(const CXUtterance &utterance) override;
    void stop() override;

    // Qt's scales: rate and pitch -1..1 (0 normal), volume 0..1.
    static double qtRate(float rate);
    static double qtPitch(float pitchMultiplier);

private:
    void onStateChanged();

    std::unique_ptr<QTextToSpeech> m_speech;
    bool m_speaking = false;
    bool m_stopping = false;
};
