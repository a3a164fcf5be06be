#pragma once

#include <QJsonArray>
#include <QList>
#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;

// A record-tab row that lists the day's records under its title: a header 63 points high, then one
// record view per record at a fixed pitch. Each fill replaces the views of the previous one.
class RecordListCellBase : public QWidget
{
    Q_OBJECT
public:
    RecordListCellBase(const QString &image, const QString &title, int pitch, int recordHeight,
                       QWidget *parent = nullptr);

    void setArray(const QJsonArray &records);
    QWidget *backView() const { return m_backView; }
    Button *rightButton() const { return m_right; }
    QList<QWidget *> recordViews() const { return m_views; }

protected:
    virtual QWidget *makeRecordView(const QJsonObject &record, QWidget *parent) = 0;
    virtual void rightButtonClick() = 0;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_backView = nullptr;
    ImageView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    Button *m_right = nullptr;
    QList<QWidget *> m_views;
    int m_pitch;
    int m_recordHeight;
};
