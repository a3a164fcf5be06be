#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class Button;
class QLabel;
class WheelPicker;

// Look of the weight sheets, the same as the app's other value sheets: a dimmed full-screen
// backdrop and a white body at the bottom with a title, a close button at the left and a wide save
// button at the bottom. The body's height can change while the sheet is shown.
class WeightSheetBase : public QWidget
{
    Q_OBJECT
public:
    WeightSheetBase(const QRect &frame, const QString &title, int bodyHeight, QWidget *parent);

    Button *saveButtonWidget() const { return m_save; }
    Button *closeButtonWidget() const { return m_close; }
    QWidget *body() const { return m_body; }
    int bodyHeight() const { return m_bodyHeight; }
    bool isSaving() const { return m_saving; }

    // A picker column in the shared look: one column of the given width, rows 35 points high.
    static WheelPicker *makePicker(const QStringList &rows, int width, const QString &accessibleName, QWidget *parent);

public slots:
    // Takes the sheet off the window.
    void removeSheet();

protected:
    void setBodyHeight(int height);
    // Places the body's own controls; called whenever the body is laid out again.
    virtual void layoutBody() = 0;
    // Sends one GET on the fasting-data service with the loading overlay. `onSuccess` runs only
    // for a reply with code 200 while the sheet still exists; other replies and transport failures
    // leave the sheet open with the user's choices and say that the save failed. A second tap
    // while a save runs is ignored.
    void sendSave(const QString &path, const QMap<QString, QString> &parameters, std::function<void()> onSuccess);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    // Lays out the frame and the body; subclasses call it at the end of their constructor.
    void layoutSheet();

private:
    void layoutFrame(); // everything but the subclass's controls

    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    Button *m_close = nullptr;
    Button *m_save = nullptr;
    int m_bodyHeight = 0;
    bool m_saving = false;
};
