#pragma once

#include "platform/ui/Sheet.h"

#include <QPointer>
#include <functional>

class QAbstractButton;
class QLabel;
class Button;

// The privacy-consent sheet over the start screen: the consent text with two agreement links,
// an agree button (tag 10) and a refuse button. Every choice goes out through buttonBlocl: a link
// index (0 service agreement, 1 privacy policy) or the tapped button's tag. Only a choice closes it
// (never Esc).
class StartViewAlert final : public Sheet
{
    Q_OBJECT
public:
    static constexpr int kAgreeTag = 10;
    static constexpr int kRefuseTag = 11;

    explicit StartViewAlert(QWidget *parent = nullptr);

    QPointer<QLabel> redl;
    std::function<void(int)> buttonBlocl;

    void setATTS();
    void buttonCl(QAbstractButton *sender);
    Button *agreeButton() const { return m_agree; }
    Button *refuseButton() const { return m_refuse; }
    // The consent text as three plain lines (for checks and screen readers).
    static QStringList consentLines();

private:
    QWidget *m_card;
    Button *m_agree;
    Button *m_refuse;
};
