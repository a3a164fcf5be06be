#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

// A sheet, popup or one-time overlay on the key window: a dimmed backdrop over the whole window
// with the sheet's own content on it. While it is up it holds the keyboard focus (so Esc reaches
// it) and gives the focus back to where it was when it closes. Esc closes it, a tap on the backdrop
// only when asked (most sheets live until their own close control is tapped). A save step runs
// one save at a time and closes the sheet only after the save was accepted.
class Sheet : public QWidget
{
    Q_OBJECT
public:
    // Who goes first after an accepted save: the completion or the close.
    enum class CloseOrder { AfterDone, BeforeDone };
    // Reports once whether the save was accepted.
    using Finish = std::function<void(bool saved)>;

    explicit Sheet(QWidget *parent = nullptr, const QColor &dim = defaultDim());

    static QColor defaultDim() { return QColor(0, 0, 0, 115); }

    QColor dimColor() const { return m_dim; }
    void setDimColor(const QColor &dim);
    // A window in the backdrop (first-use tips point at a control through it), in sheet coordinates.
    void setSpotlight(const QRectF &spot, qreal radius);
    QRectF spotlight() const { return m_spot; }
    // The sheet's body: a press anywhere else is a tap outside.
    void setContent(QWidget *content) { m_content = content; }
    QWidget *content() const { return m_content; }
    void setClosesOnEscape(bool closes) { m_escapeCloses = closes; }
    void setClosesOnTapOutside(bool closes) { m_tapOutsideCloses = closes; }
    bool closesOnEscape() const { return m_escapeCloses; }
    bool closesOnTapOutside() const { return m_tapOutsideCloses; }

    // Puts the sheet on the key window's overlay layer (or on `host`), full size, above the screens,
    // and shows it.
    void present(QWidget *host = nullptr);

    // The save-and-close step: `save` starts the save and calls its Finish once. A second save
    // while one runs is ignored. After an accepted save `done` runs and the sheet closes, in the
    // given order; after a refused one the sheet stays with the user's choices.
    void saveAndClose(std::function<void(Finish)> save, std::function<void()> done = {},
                      CloseOrder order = CloseOrder::AfterDone);
    bool isSaving() const { return m_saving; }

public slots:
    // Takes the sheet off the window (deleted later). Hiding it gives the focus back.
    void closeSheet();

signals:
    void closed();

protected:
    // Esc or a tap outside asked the sheet to go; sheets whose close control does more override it.
    virtual void dismiss();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_dim;
    QRectF m_spot;
    qreal m_spotRadius = 0;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousFocus;
    bool m_escapeCloses = true;
    bool m_tapOutsideCloses = false;
    bool m_saving = false;
    bool m_closed = false;
};
