#pragma once

#include "platform/ui/ViewController.h"
#include "record/photos/RecordSaveLock.h"

#include <memory>

class Button;
class QLabel;
class RecordPhotoGridView;
class RecordPhotoUploader;

// Today's diet as up to three photos. Saving asks first, uploads the photos one by one, and creates
// the record once every photo is on the service.
class RecordDietViewController final : public ViewController
{
    Q_OBJECT
public:
    explicit RecordDietViewController(QWidget *parent = nullptr);
    ~RecordDietViewController() override;

    void backBtnClick();
    void saveBtnClick();
    // The confirmation's "保存".
    void save();
    void editCardLoadData();

    RecordPhotoGridView *photoView() const { return m_photoView; }
    QStringList photoArray() const;
    QString picSuccessString() const;
    Button *saveButton() const { return m_saveButton; }
    Button *backBtn() const { return m_backBtn; }
    bool isSaving() const { return m_lock.isLocked(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createUI();

    QWidget *m_topBarView = nullptr;
    Button *m_backBtn = nullptr;
    RecordPhotoGridView *m_photoView = nullptr;
    Button *m_saveButton = nullptr;
    std::unique_ptr<RecordPhotoUploader> m_uploader;
    RecordSaveLock m_lock;
};
