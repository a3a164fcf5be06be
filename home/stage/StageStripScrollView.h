#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// A horizontal strip that scrolls its content by dragging or wheeling, with an animated
// scroll-to. The offset stays between 0 and content width - width: content narrower than the strip
// can only be placed (a negative offset moves it right), not dragged.
class StageStripScrollView final : public QWidget
{
    Q_OBJECT
public:
    explicit StageStripScrollView(QWidget *parent = nullptr);

    // Items are children of contentView(), placed in content coordinates.
    QWidget *contentView() const { return m_content; }
    void setContentWidth(double width);
    double contentWidth() const { return m_contentWidth; }
    double minOffset() const;
    double maxOffset() const;

    double contentOffset() const { return m_offset; }
    // The target when an animation runs, else the offset itself.
    double targetOffset() const { return m_target; }
    void setContentOffset(double x, bool animated);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyOffset(double x);

    QWidget *m_content = nullptr;
    QVariantAnimation *m_animation = nullptr;
    double m_contentWidth = 0;
    double m_offset = 0;
    double m_target = 0;
    bool m_dragging = false;
    QPointF m_pressPos;
    double m_pressOffset = 0;
};
