/*
 * Turns utterances into QTextToSpeech calls and the engine's state changes back into finished().
 * speak() converts the values to Qt's scales and marks an utterance as running; onStateChanged()
 * reports its end when the engine becomes ready or fails. stop() clears that mark first, so the
 * change it causes is not reported.
 */
#include "kept/core/ui/CXTextToSayQtBackend.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>
#include <cmath>

CXTextToSayQtBackend::CXTextToSayQtBackend(QObject *parent) : CXTextToSayBackend(parent)
{
    const QStringList engines = QTextToSpeech::availableEngines();
    m_speech = engines.contains(QStringLiteral("speechd")) ? std::make_unique<QTextToSpeech>(QStringLiteral("speechd"))
                                                           : std::make_unique<QTextToSpeech>();
    connect(m_speech.get(), &QTextToSpeech::stateChanged, this, &CXTextToSayQtBackend::onStateChanged);
}

// Defined here because the header only declares QTextToSpeech, and the unique_ptr needs the full
// type to delete it.
CXTextToSayQtBackend::~CXTextToSayQtBackend() = default;

// Maps 0..1 onto -1..1: 0.5 gives 0, 0.75 gives 0.5, and values outside the range are clamped.
double CXTextToSayQtBackend::qtRate(float rate)
{
    return std::clamp((double(rate) - 0.5) * 2.0, -1.0, 1.0);
}

// The base 2 logarithm turns 2 into 1, 1 into 0 and 0.5 into -1. Zero, negative and NaN input
// gives the normal pitch.
double CXTextToSayQtBackend::qtPitch(float pitchMultiplier)
{
    if (!(pitchMultiplier > 0))
        return 0;
    // One octave up or down spans Qt's whole pitch range.
    return std::clamp(std::log2(double(pitchMultiplier)), -1.0, 1.0);
}

void CXTextToSayQtBackend::speak(const CXUtterance &utterance)
{
    const QLocale locale(utterance.language);
    if (m_speech->locale() != locale && m_speech->availableLocales().contains(locale))
        m_speech->setLocale(locale);
    m_speech->setRate(qtRate(utterance.rate));
    m_speech->setPitch(qtPitch(utterance.pitchMultiplier));
    m_speech->setVolume(std::clamp(double(utterance.volume), 0.0, 1.0));
    m_stopping = false;
    m_speaking = true;
    m_speech->say(utterance.text);
    // An engine in an error state never starts speaking; report the utterance as done so the
    // queue behind it moves on.
    if (m_speech->state() == QTextToSpeech::Error) {
        m_speaking = false;
        emit finished();
    }
}

void CXTextToSayQtBackend::stop()
{
    m_stopping = true;
    m_speaking = false;
    m_speech->stop();
}

void CXTextToSayQtBackend::onStateChanged()
{
    const QTextToSpeech::State state = m_speech->state();
    if (state == QTextToSpeech::Speaking)
        return;
    if ((state == QTextToSpeech::Ready || state == QTextToSpeech::Error) && m_speaking) {
        // Cleared before the signal, so a receiver that calls speak() straight away keeps its new
        // mark.
        m_speaking = false;
        if (!m_stopping)
            emit finished();
    }
}
