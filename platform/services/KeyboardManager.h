#pragma once

#include <QObject>

// The keyboard manager: with "resign on touch outside" on, a press anywhere outside the text
// input that has focus ends the editing. The other settings are kept for the screens that ask.
class KeyboardManager final : public QObject
{
    Q_OBJECT
public:
    static KeyboardManager &shared();

    void setEnable(bool enable);
    bool enable() const { return m_enable; }
    void setShouldResignOnTouchOutside(bool resign) { m_resignOnTouchOutside = resign; }
    bool shouldResignOnTouchOutside() const { return m_resignOnTouchOutside; }
    void setShouldToolbarUsesTextFieldTintColor(bool use) { m_toolbarTint = use; }
    void setToolbarManageBySubviews(bool bySubviews) { m_toolbarBySubviews = bySubviews; }
    void setEnableAutoToolbar(bool on) { m_autoToolbar = on; }
    void setPlaceholderFontPointSize(int points) { m_placeholderPoints = points; }
    void setKeyboardDistanceFromTextField(double points) { m_distance = points; }
    double keyboardDistanceFromTextField() const { return m_distance; }

    // Ends editing in the focused text input, if any.
    static void resignFirstResponder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardManager() = default;
    bool m_enable = false;
    bool m_installed = false;
    bool m_resignOnTouchOutside = false;
    bool m_toolbarTint = false;
    bool m_toolbarBySubviews = false;
    bool m_autoToolbar = false;
    int m_placeholderPoints = 17;
    double m_distance = 10;
};
