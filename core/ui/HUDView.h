#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// One toast or loading overlay: covers its target view; a rounded dark translucent box in the middle
// with an optional icon, spinner or progress ring and a white text. Loading overlays block input to
// what is under them; toasts let input through.
class HUDView final : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Text, CustomView, Indeterminate, Determinate, Annular, EmptyImage };

    explicit HUDView(QWidget *target);
    ~HUDView() override;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_text; }
    void setLabelText(const QString &text);
    QString iconName() const { return m_icon; }
    void setIconName(const QString &icon);
    void setProgress(qreal progress);
    void setBlocksInput(bool blocks);
    bool blocksInput() const { return m_blocks; }
    // Colour of the whole overlay behind the box (clear by default).
    void setDimColor(const QColor &color);

    // Shows after the grace time (0: at once).
    void showAnimated(bool animated, int graceMs = 0);
    void hideAnimated(bool animated);
    void hideAfterDelay(int ms);
    bool isHiding() const { return m_hiding; }
    // Shown and past any grace time.
    bool isOnScreen() const { return m_onScreen; }
    bool isAutoHideScheduled() const { return m_autoHide.isActive(); }
    int autoHideInterval() const { return m_autoHide.interval(); }
    bool isGracePending() const { return m_grace.isActive(); }

    // The overlays on a view in the order they were added, not yet hiding.
    static QList<HUDView *> hudsForView(const QWidget *view);
    // The most recently added overlay of the view that is not hiding, or null.
    static HUDView *hudForView(const QWidget *view);
    // Whether the pointer is an overlay that still exists (compares addresses only).
    static bool isAlive(const void *hud);
    // The lines a toast shows its text in: no wider than the box allows, and as even as that many
    // lines can be, so no line holds only the last character or two.
    static QStringList textLines(const QString &text);

public slots:
    // Timer slots, callable directly so tests need not wait.
    void graceTimeElapsed();
    void autoHideElapsed();

signals:
    void hidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF boxRect() const;
    QSizeF contentSize() const;

    Mode m_mode = Mode::Text;
    QString m_text;
    QString m_icon;
    qreal m_progress = 0;
    bool m_blocks = false;
    bool m_hiding = false;
    bool m_onScreen = false;
    bool m_animatedShow = true;
    QColor m_dim = Qt::transparent;
    QTimer m_grace;
    QTimer m_autoHide;
    QTimer m_spin;
    int m_spinAngle = 0;
    QPointer<QWidget> m_target;
};
