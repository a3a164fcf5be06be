/*
 * Speaks queued texts one at a time through a backend. play() starts at once only when nothing is
 * being said and no pause is running; otherwise the text waits. The backend's finished() starts
 * the pause timer, and its timeout starts the next text, so the cycle runs until the queue is
 * empty.
 */
#include "kept/core/ui/CXTextToSay.h"

#include "kept/core/ui/CXTextToSayQtBackend.h"

CXTextToSay &CXTextToSay::sharedCXTextToSay()
{
    static CXTextToSay *instance = [] {
        auto *player = new CXTextToSay;
        player->setDefaultWithVolume(1, 0.5, 1);
        return player;
    }();
    return *instance;
}

CXTextToSay::CXTextToSay(std::unique_ptr<CXTextToSayBackend> backend, QObject *parent)
    : QObject(parent), m_player(backend ? std::move(backend) : std::make_unique<CXTextToSayQtBackend>())
{
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &CXTextToSay::pauseFinished);
    connect(m_player.get(), &CXTextToSayBackend::finished, this, &CXTextToSay::utteranceFinished);
}

CXTextToSay::~CXTextToSay() = default;

void CXTextToSay::setDefaultWithVolume(float volume, double rate, double pitchMultiplier)
{
    m_rate = rate == -1 ? 1.0f : float(rate);
    m_volume = volume == -1 ? 1.0f : volume;
    m_pitchMultiplier = pitchMultiplier == -1 ? 1.0f : float(pitchMultiplier);
}

// Rate, volume and pitch are copied now, so later setter calls affect only texts queued
// afterwards.
void CXTextToSay::play(const QString &text)
{
    if (text.isEmpty())
        return;
    CXUtterance utterance;
    utterance.text = text;
    utterance.rate = m_rate;
    utterance.volume = m_volume;
    utterance.pitchMultiplier = m_pitchMultiplier;
    m_queue.append(utterance);
    if (!m_speaking && !m_pause.isActive())
        startNext();
}

void CXTextToSay::stopSpeaking()
{
    m_queue.clear();
    m_pause.stop();
    if (m_speaking) {
        // Cleared before the backend is told to stop, so a finished() sent from inside stop()
        // would be ignored and start no pause.
        m_speaking = false;
        m_player->stop();
    }
}

void CXTextToSay::utteranceFinished()
{
    if (!m_speaking)
        return;
    m_speaking = false;
    m_pause.start(m_lastDelayMs);
}

void CXTextToSay::pauseFinished()
{
    // A direct call may come before the timeout; the timer must not fire a second time.
    m_pause.stop();
    if (!m_speaking)
        startNext();
}

void CXTextToSay::startNext()
{
    if (m_queue.isEmpty())
        return;
    const CXUtterance next = m_queue.takeFirst();
    m_lastDelayMs = next.postUtteranceDelayMs;
    // Set before speak(), because a backend may emit finished() from within it. Set afterwards,
    // the flag would stay on and the queue would stall.
    m_speaking = true;
    m_player->speak(next);
}
