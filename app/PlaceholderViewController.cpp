/*
 * Shows the class name it was given as a centred label on a plain background, built in viewDidLoad
 * rather than in the constructor.
 */
#include "app/PlaceholderViewController.h"
#include "core/ui/ViewExtensions.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderViewController::PlaceholderViewController(const QString &className, QWidget *parent)
    : JKBaseViewController(parent), m_className(className)
{
    setObjectName(className);
}

void PlaceholderViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    ViewExt::setBackgroundColor(this, QColor(QStringLiteral("#F6F7FB")));
    auto *layout = new QVBoxLayout(this);
    auto *label =
        PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TabIdle), m_className, Qt::AlignCenter);
    layout->addWidget(label);
}
