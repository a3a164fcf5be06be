#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QJsonArray>

class Button;
class LXWaveProgressView;
class QLabel;
class TableView;

// The water page: the share of today's goal as a wave, the goal and cup size (each opens its picker
// sheet), the cups still to drink, a drink button and a sliding panel with today's cups.
class recordWaterViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit recordWaterViewController(QWidget *parent = nullptr);
    ~recordWaterViewController() override;

    void getData();
    void DrinkButtonClick();
    void waterButtonClick(int tag);
    void upbuttonClick();
    void backAction();

    QWidget *waterBackView() const { return m_waterBackView; }
    QLabel *zongLabel() const { return m_zongLabel; }
    QLabel *beiLabel() const { return m_beiLabel; }
    QLabel *beishuLabel() const { return m_beishuLabel; }
    Button *upbutton() const { return m_upbutton; }
    Button *drinkButton() const { return m_drinkButton; }
    Button *goalButton() const { return m_goalButton; }
    Button *cupButton() const { return m_cupButton; }
    TableView *mainTabel() const { return m_mainTabel; }
    LXWaveProgressView *progressView() const { return m_progressView; }
    const QJsonArray &dataArray() const { return m_dataArray; }
    int viewtop() const { return m_viewtop; }
    // Times the water reply has been applied (tests wait on it).
    int replyCount() const { return m_replyCount; }
    // Under the list: no cup today, or the list could not be loaded.
    QLabel *emptyLabel() const { return m_emptyLabel; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showListState(bool loaded);
    void setViewtop(int top);
    void layoutPage();
    Button *makeValueButton(const QString &title, int tag);

    QWidget *m_topBar = nullptr;
    Button *m_backButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QWidget *m_waterBackView = nullptr;
    LXWaveProgressView *m_progressView = nullptr;
    Button *m_goalButton = nullptr;
    Button *m_cupButton = nullptr;
    QLabel *m_zongLabel = nullptr;
    QLabel *m_beiLabel = nullptr;
    QLabel *m_beishuLabel = nullptr;
    Button *m_drinkButton = nullptr;
    QWidget *m_panel = nullptr;
    Button *m_upbutton = nullptr;
    TableView *m_mainTabel = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QJsonArray m_dataArray;
    bool m_loaded = false; // an answer with code 200 came
    QString m_goal;        // the goal and cup size the sheets open on
    QString m_cup;
    int m_viewtop = 500;
    int m_replyCount = 0;
};
