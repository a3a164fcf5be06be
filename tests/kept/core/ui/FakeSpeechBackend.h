#pragma once

#include "kept/core/ui/CXTextToSayBackend.h"

#include <QList>

// Records utterances instead of speaking; the test ends each one with finishCurrent().
class FakeSpeechBackend final : public CXTextToSayBackend
{
    Q_OBJECT
public:
    void speak(const CXUtterance &utterance) override
    {
        spoken.append(utterance);
        speaking = true;
    }
    void stop() override
    {
        ++stops;
        speaking = false;
    }
    void finishCurrent()
    {
        speaking = false;
        emit finished();
    }

    QList<CXUtterance> spoken;
    bool speaking = false;
    int stops = 0;
};
