#pragma once

#include <QPushButton>

// A push button of the plan screens with an integer tag (the plan id, a goal choice) and one of a
// few looks.
class PlanButton final : public QPushButton
{
    Q_OBJECT
public:
    enum class Look { Filled, Outline, Plain, Icon };

    PlanButton(const QString &title, Look look, QWidget *parent);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setLook(Look look);
    // An icon-only button: image by name, with a name for screen readers.
    void setIconImage(const QString &imageName, int points, const QString &accessibleName);

private:
    int m_tag = 0;
};
