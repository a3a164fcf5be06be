#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QJsonArray>
#include <QJsonObject>

class Button;
class DataHeaderBar;
class QLabel;
class TableView;

// Short texts about fasting from the service, one card each.
class PiguTipViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit PiguTipViewController(QWidget *parent = nullptr);

    void getData();
    void backAction();

    // A copy of a reply entry with `height`: the height its text needs ("%f").
    static QJsonObject tipWithHeight(const QJsonObject &entry, double textWidth);
    // `height` read as a number, plus the card's own 71 points.
    static double rowHeight(const QJsonObject &tip);
    // Reply `data` (the list under `value`) to tips, in reply order.
    static QJsonArray tipsFromReply(const QJsonObject &data, double textWidth);
    // Reply entries to tips, in order.
    static QJsonArray tipsFromList(const QJsonArray &entries, double textWidth);

    QJsonArray Arr;
    TableView *mainTable = nullptr;
    // Shown while the tips could not be loaded, with a way to load them again.
    QLabel *loadFailedNote() const { return m_loadFailed; }
    Button *reloadButton() const { return m_reload; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadFailed();
    void layoutNote();

    DataHeaderBar *m_header = nullptr;
    QLabel *m_loadFailed = nullptr;
    Button *m_reload = nullptr;
};
