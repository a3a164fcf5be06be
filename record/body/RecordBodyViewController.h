#pragma once

#include "core/ui/JKBaseViewController.h"
#include "record/photos/RecordSaveLock.h"

#include <memory>

class Button;
class QLabel;
class RecordPhotoUploader;
class ScrollView;
class bodySayView;
class bodyStateView;
class bodymoodView;

// Today's body state: one mood, any body states, a note and up to three photos. The sections are
// built from the service's mood and state lists when they arrive.
class RecordBodyViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit RecordBodyViewController(QWidget *parent = nullptr);
    ~RecordBodyViewController() override;

    void getdata();
    void saveClcil();
    void backAction();
    void editCardLoadData();

    QWidget *backView() const { return m_backView; }
    ScrollView *mainScrollview() const { return m_scroll; }
    bodymoodView *moodView() const { return m_bodymoodView; }
    bodyStateView *stateView() const { return m_bodyStateView; }
    bodySayView *sayView() const { return m_bodySayView; }
    Button *saveButton() const { return m_saveButton; }
    QString picSuccessString() const;
    bool isBuilt() const { return m_bodySayView != nullptr; }
    bool isSaving() const { return m_lock.isLocked(); }
    Button *backButton() const { return m_backButton; }
    // Scroll height for a screen: H − (S + 44) − bottom inset (34 when S > 20) − 84.
    static int scrollHeight(int screenHeight, int statusBar);

protected:
    void viewDidLoad() override;

private:
    void build(const QJsonObject &data);
    QLabel *addlableWithTitle(const QString &title, const QRect &frame);

    QWidget *m_topBar = nullptr;
    QWidget *m_backView = nullptr;
    ScrollView *m_scroll = nullptr;
    bodymoodView *m_bodymoodView = nullptr;
    bodyStateView *m_bodyStateView = nullptr;
    bodySayView *m_bodySayView = nullptr;
    Button *m_saveButton = nullptr;
    std::unique_ptr<RecordPhotoUploader> m_uploader;
    Button *m_backButton = nullptr;
    RecordSaveLock m_lock;
};
