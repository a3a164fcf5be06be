#pragma once

#include "core/JXNetworkingRequestManager.h"

#include <QString>
#include <QWidget>

#include <functional>

class Button;
class QLabel;

// Look shared by the value picker sheets: a dimmed full-screen backdrop with a white panel at the
// bottom holding a title, a close button, the pickers and a save button.
class PickerSheetBase : public QWidget
{
    Q_OBJECT
public:
    explicit PickerSheetBase(const QRect &frame, const QString &title, QWidget *parent = nullptr);

    QLabel *titlelabel() const { return m_title; }
    Button *sureButtonWidget() const { return m_sure; }
    Button *closeButtonWidget() const { return m_close; }
    // Area of the panel where the pickers go, in the sheet's coordinates.
    QRect pickerArea() const;

public slots:
    virtual void sureButton() = 0;
    void closeButton();

protected:
    // Sends the sheet's value to the fasting-data service; after a reply with code 200 runs done
    // (when set) and closes. Anything else keeps the sheet open with the user's choice and says
    // that the save failed.
    void saveAndClose(const QString &path, const JXParameters &params, std::function<void()> done);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QWidget *panel() const { return m_panel; }

private:
    void layoutPanel();

    QWidget *m_panel = nullptr;
    QLabel *m_title = nullptr;
    Button *m_close = nullptr;
    Button *m_sure = nullptr;
};
