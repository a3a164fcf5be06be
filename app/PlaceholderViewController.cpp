#include "app/PlaceholderViewController.h"
#include "core/ui/ViewExtensions.h"

#include "platform/ui/Fonts.h"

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
    auto *label = new QLabel(m_className, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::medium(16));
    label->setStyleSheet(QStringLiteral("color:#98A6BF;"));
    layout->addWidget(label);
}
