#include "record/sheets/PickerSheetBase.h"

#include "core/AppSettings.h"
#include "record/sheets/SaveFailure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int kPanelHeight = 330;
}

PickerSheetBase::PickerSheetBase(const QRect &frame, const QString &title, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("sheetPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#sheetPanel{background:#FFFFFF;border-top-left-radius:16px;"
                                          "border-top-right-radius:16px;}"));

    m_title = new QLabel(title, m_panel);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(Fonts::medium(17));
    m_title->setStyleSheet(QStringLiteral("color:#333333;"));

    m_close = new Button(m_panel);
    m_close->setTitle(QStringLiteral("取消"));
    m_close->setTitleColor(QColor(0x99, 0x99, 0x99));
    m_close->setFont(Fonts::regular(15));
    connect(m_close, &QAbstractButton::clicked, this, &PickerSheetBase::closeButton);

    m_sure = new Button(m_panel);
    m_sure->setTitle(QStringLiteral("保存"));
    m_sure->setTitleColor(Qt::white);
    m_sure->setFont(Fonts::medium(17));
    m_sure->setBackgroundColor(QColor(0x27, 0xCE, 0x99));
    m_sure->setCornerRadius(22);
    connect(m_sure, &QAbstractButton::clicked, this, &PickerSheetBase::sureButton);
    layoutPanel();
}

QRect PickerSheetBase::pickerArea() const
{
    const QRect p = m_panel->geometry();
    return {p.x(), p.y() + 56, p.width(), 35 * 5};
}

void PickerSheetBase::saveAndClose(const QString &path, const JXParameters &params, std::function<void()> done)
{
    QPointer<PickerSheetBase> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + path, {}, true, true, params, this,
        [self, done = std::move(done)](const JXResponseModel &reply) {
            if (!self)
                return;
            if (reply.code != 200) {
                SaveFailure::refused(reply);
                return;
            }
            if (done)
                done();
            if (self)
                self->closeButton();
        },
        [self](const JXResponseModel &failure) {
            if (self)
                SaveFailure::failed(failure);
        });
}

void PickerSheetBase::closeButton()
{
    hide();
    deleteLater();
}

void PickerSheetBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 115));
}

void PickerSheetBase::resizeEvent(QResizeEvent *)
{
    layoutPanel();
}

void PickerSheetBase::layoutPanel()
{
    const int h = kPanelHeight + ScreenMetrics::bottomInset();
    m_panel->setGeometry(0, height() - h, width(), h);
    m_title->setGeometry(60, 14, width() - 120, 28);
    m_close->setGeometry(8, 12, 60, 32);
    m_sure->setGeometry(30, 56 + 35 * 5 + 22, width() - 60, 44);
}
