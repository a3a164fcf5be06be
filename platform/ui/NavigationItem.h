#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QAbstractButton>

// What the navigation bar shows for a page: its title and the buttons at either side. The item keeps
// the buttons (they live in the bar while their page is on top, otherwise hidden under their page).
class NavigationItem final : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // The item takes the button; a previous button is deleted.
    QAbstractButton *leftButton() const { return m_left; }
    void setLeftButton(QAbstractButton *button);
    QAbstractButton *rightButton() const { return m_right; }
    void setRightButton(QAbstractButton *button);

    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    QString m_title;
    QPointer<QAbstractButton> m_left;
    QPointer<QAbstractButton> m_right;
    bool m_hidesBack = false;
};
