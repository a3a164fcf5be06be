#pragma once

#include "record/ShownArea.h"

#include <QList>
#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;

// A record-tab row that lists the day's records under its title: a header 63 points high, then one
// record view per record at a fixed pitch. A day may hold any number of records, so only the
// records in view of the list (and a margin) have views, reused as the list scrolls; a cell not
// yet placed in the list has none. Each fill replaces what the previous one showed.
class RecordListCellBase : public QWidget
{
    Q_OBJECT
public:
    RecordListCellBase(const QString &image, const QString &title, int pitch, int recordHeight,
                       QWidget *parent = nullptr);

    int recordCount() const { return m_count; }
    QWidget *backView() const { return m_backView; }
    Button *rightButton() const { return m_right; }
    // The record views built now, top to bottom, and the record each shows.
    QList<QWidget *> recordViews() const { return m_views.views().values(); }
    QList<int> recordIndexes() const { return m_views.views().keys(); }

protected:
    // Replaces the previous fill with `count` records; the row keeps them and fills a view by index.
    void showRecords(int count);
    virtual QWidget *makeRecordView(QWidget *parent) = 0;
    virtual void fillRecordView(QWidget *view, int index) = 0;
    virtual void rightButtonClick() = 0;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutRecords();

    QWidget *m_backView = nullptr;
    ImageView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    Button *m_right = nullptr;
    int m_count = 0;
    ShownViews<QWidget> m_views;
    ShownArea m_shown{this};
    int m_pitch;
    int m_recordHeight;
};
