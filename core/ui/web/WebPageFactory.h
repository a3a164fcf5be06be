#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;
class WebPageView;

// Where a web page runs: in the web page host process where its window can be embedded (the
// engine's memory then goes back when the last page closes), else in this process through the
// engine plugin.
class WebPageFactory final
{
public:
    WebPageFactory() = delete;

    // Null when the page cannot be shown here (the in-process engine plugin is missing).
    static WebPageView *create(QWidget *parent, const QStringList &messageNames, const QString &handlersScript,
                               const QColor &background);
};
