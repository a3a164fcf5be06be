#pragma once

#include <QWidget>

class Button;
class QLabel;

// The bar the data pages draw themselves (their navigation bar is hidden): status-bar space, then
// a 44-point row with the title and, on pushed pages, a back arrow.
class DataHeaderBar final : public QWidget
{
    Q_OBJECT
public:
    DataHeaderBar(const QString &title, bool withBack, QWidget *parent = nullptr);

    // Status bar plus 44.
    static int barHeight();
    // Lays out a page of the given size: this bar across the top, `body` filling the rest.
    void placeAbove(QWidget *body, QSize page);

    Button *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }

signals:
    void backTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Button *m_back = nullptr;
    QLabel *m_title = nullptr;
};
