#pragma once

#include "kept/core/ui/CXTextToSayBackend.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>

// Reads texts aloud in Mandarin, one after another, with half a second of quiet after each.
class CXTextToSay : public QObject
{
    Q_OBJECT
public:
    // The shared player at volume 1, rate 0.5 and pitch 1. Main thread only.
    static CXTextToSay &sharedCXTextToSay();

    // With no backend given, the player speaks through Qt's text-to-speech.
    explicit CXTextToSay(std::unique_ptr<CXTextToSayBackend> backend = nullptr, QObject *parent = nullptr);
    ~CXTextToSay() override;

    CXTextToSayBackend *player() const { return m_player.get(); }

    float rate() const { return m_rate; }
    float volume() const { return m_volume; }
    float pitchMultiplier() const { return m_pitchMultiplier; }
    void setRate(float rate) { m_rate = rate; }
    void setVolume(float volume) { m_volume = volume; }
    void setPitchMultiplier(float pitch) { m_pitchMultiplier = pitch; }
    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }

    // Any value given as -1 becomes 1.
    void setDefaultWithVolume(float volume, double rate, double pitchMultiplier);

    // Queues the text behind whatever is still being said; an empty text is ignored.
    void play(const QString &text);
    // Stops the current utterance and drops the queue.
    void stopSpeaking();

    bool isSpeaking() const { return m_speaking; }
    bool isPausing() const { return m_pause.isActive(); }
    qsizetype pendingCount() const { return m_queue.size(); }

public slots:
    // End of the quiet after an utterance; the next one starts. Tests call it instead of waiting.
    void pauseFinished();

private:
    void utteranceFinished();
    void startNext();

    std::unique_ptr<CXTextToSayBackend> m_player;
    QList<CXUtterance> m_queue;
    QTimer m_pause;
    bool m_speaking = false;
    int m_lastDelayMs = 500;
    float m_rate = 0;
    float m_volume = 0;
    float m_pitchMultiplier = 0;
    bool m_autoPlay = false;
};
