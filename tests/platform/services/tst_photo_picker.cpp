// The photo picker without a photo library: a sheet over the app window, in the user's Pictures
// folder, images only, several at once where the caller allows several.
#include "platform/services/PhotoPicker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The tests reach the sheet by calling pickPhotos and then looking for a QFileDialog among the
// window's descendants, so the sheet has to exist, parented under that window, by the time the
// call returns.
class TestPhotoPicker final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetCoversTheWindowInPictures_data();
    void sheetCoversTheWindowInPictures();
    void picksSeveralImagesOnly();
    void cancelGivesNothing();

private:
    // Both out-pointers are written later, when the sheet answers, so what they point at has to
    // outlive the sheet.
    QFileDialog *openSheet(QWidget *window, int maxCount, QStringList *picked, bool *answered);

    QTemporaryDir m_home;
    QString m_pictures;
};

void TestPhotoPicker::initTestCase()
{
    // An invalid temporary directory has an empty path, which would turn the folder below into
    // /Pictures at the root.
    QVERIFY(m_home.isValid());
    qunsetenv("NOMVARA_PHOTOS");
    // A home of our own with a Pictures folder holding two photos and a text file.
    qputenv("HOME", m_home.path().toUtf8());
    // On Linux, Qt looks in this folder for user-dirs.dirs. Without that file the Pictures
    // location falls back to the one under HOME.
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/.config").toUtf8());
    m_pictures = m_home.path() + "/Pictures";
    QVERIFY(QDir().mkpath(m_pictures));
    // The upper-case extension checks that filtering ignores case. The content is a single byte,
    // so only the name can mark a file as an image.
    for (const char *name : {"breakfast.jpg", "LUNCH.PNG", "notes.txt"}) {
        QFile file(m_pictures + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
}

QFileDialog *TestPhotoPicker::openSheet(QWidget *window, int maxCount, QStringList *picked, bool *answered)
{
    PhotoPicker::pickPhotos(window, maxCount, window, [picked, answered](const QStringList &files) {
        *picked = files;
        *answered = true;
    });
    // Null when no sheet was made, so callers check the result before using it.
    return window->findChild<QFileDialog *>();
}

void TestPhotoPicker::sheetCoversTheWindowInPictures_data()
{
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<int>("mode");
    QTest::newRow("three") << 3 << int(QFileDialog::ExistingFiles);
    QTest::newRow("one") << 1 << int(QFileDialog::ExistingFile);
}

void TestPhotoPicker::sheetCoversTheWindowInPictures()
{
    QFETCH(int, maxCount);
    QFETCH(int, mode);
    QWidget window;
    window.resize(375, 667);
    window.show();
    QWidget *page = new QWidget(&window); // the picker is asked for from a page inside the window
    QStringList picked;
    bool answered = false;
    PhotoPicker::pickPhotos(page, maxCount, page, [&](const QStringList &files) {
        picked = files;
        answered = true;
    });
    auto *sheet = window.findChild<QFileDialog *>();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    // Not being a window of its own is what makes the dialog a sheet inside the app window.
    QVERIFY(!sheet->isWindow());
    QCOMPARE(sheet->geometry(), window.rect());
    // Canonical paths on both sides, because the temporary folder may be reached through a
    // symbolic link.
    QCOMPARE(QDir(sheet->directory()).canonicalPath(), QDir(m_pictures).canonicalPath());
    QCOMPARE(int(sheet->fileMode()), mode);

    // It follows the window.
    window.resize(414, 736);
    QCOMPARE(sheet->geometry(), window.rect());
    // The callback holds references to locals of this test, so the test waits for the answer
    // before they go out of scope.
    sheet->reject();
    QTRY_VERIFY(answered);
}

void TestPhotoPicker::picksSeveralImagesOnly()
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    QStringList picked;
    bool answered = false;
    QFileDialog *sheet = openSheet(&window, 3, &picked, &answered);
    QVERIFY(sheet);

    // Only the pictures are listed, whatever the case of their names.
    auto *model = sheet->findChild<QFileSystemModel *>();
    QVERIFY(model);
    const QModelIndex folder = model->index(m_pictures);
    // QFileSystemModel reads folders on another thread, so the rows turn up some time after the
    // sheet does.
    QTRY_COMPARE(model->rowCount(folder), 2);
    QStringList shown;
    for (int row = 0; row < model->rowCount(folder); ++row)
        shown << model->fileName(model->index(row, 0, folder));
    // The sort is case-sensitive and puts capitals first, hence LUNCH.PNG before breakfast.jpg.
    shown.sort();
    QCOMPARE(shown, (QStringList{"LUNCH.PNG", "breakfast.jpg"}));

    sheet->selectFile(QStringLiteral("\"breakfast.jpg\" \"LUNCH.PNG\""));
    auto *buttons = sheet->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QPushButton *choose = buttons->button(QDialogButtonBox::Open);
    QVERIFY(choose);
    QCOMPARE(choose->text(), QStringLiteral("选择"));
    QTest::mouseClick(choose, Qt::LeftButton);
    QTRY_VERIFY(answered);
    QCOMPARE(picked.size(), 2);
}

void TestPhotoPicker::cancelGivesNothing()
{
    QWidget window;
    window.show();
    // Starts non-empty, so an empty list at the end proves that the callback ran and delivered
    // nothing.
    QStringList picked{"old"};
    bool answered = false;
    QFileDialog *sheet = openSheet(&window, 3, &picked, &answered);
    QVERIFY(sheet);
    QPointer<QFileDialog> guard(sheet);
    sheet->reject();
    QTRY_VERIFY(answered);
    QVERIFY(picked.isEmpty());
    QTRY_VERIFY(!guard); // the sheet goes with its answer
}

QTEST_MAIN(TestPhotoPicker)
#include "tst_photo_picker.moc"
