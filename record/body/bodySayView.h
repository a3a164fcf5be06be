#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class RecordPhotoGridView;

// The note section: a text for the day and up to three photos.
class bodySayView final : public QWidget
{
    Q_OBJECT
public:
    explicit bodySayView(QWidget *parent = nullptr);

    QPlainTextEdit *textF() const { return m_text; }
    RecordPhotoGridView *photoView() const { return m_photoView; }
    QStringList photoArray() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPlainTextEdit *m_text = nullptr;
    RecordPhotoGridView *m_photoView = nullptr;
};
