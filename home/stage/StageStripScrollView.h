#pragma once

#include "platform/ui/ScrollView.h"

// The strip of stages on the kit's scroll view, with offsets in fractions of a point. The offset
// stays between content width - width and content width - width or 0: content narrower than the
// strip can only be placed (a negative offset moves it right), not dragged.
class StageStripScrollView final : public ScrollView
{
    Q_OBJECT
public:
    explicit StageStripScrollView(QWidget *parent = nullptr);

    // Items are children of contentView(), placed in content coordinates.
    QWidget *contentView() const { return m_items; }
    void setContentWidth(double width);
    double contentWidth() const { return m_contentWidth; }
    double minOffset() const;
    double maxOffset() const;

    double contentOffset() const;
    // The target when an animation runs, else the offset itself.
    double targetOffset() const { return m_target; }
    void setContentOffset(double x, bool animated);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragMoved(const QPoint &delta) override;

private:
    // The user moved the strip: where it is now is the target.
    void followUser();

    QWidget *m_items = nullptr;
    double m_contentWidth = 0;
    double m_target = 0;
};
