#include "record/water/recordWaterPickerView.h"

#include "core/AppSettings.h"
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/SaveFailure.h"
#include "record/water/RecordWaterLogic.h"

#include <QLabel>
#include <QPointer>

recordWaterPickerView::recordWaterPickerView(const QRect &frame, const QStringList &array, QWidget *parent)
    : PickerSheetBase(frame, QString(), parent), m_arr(array)
{
    m_picker = new WheelPicker(this);
    m_picker->setRows(m_arr);
    m_picker->setAccessibleName(QStringLiteral("数值"));
    const QRect area = pickerArea();
    m_picker->setGeometry(area.x() + (area.width() - 90) / 2, area.y(), 90, area.height());
    auto *unit = new QLabel(QStringLiteral("ml"), this);
    unit->setFont(Fonts::medium(16));
    unit->setStyleSheet(QStringLiteral("color:#333333;"));
    unit->setGeometry(m_picker->geometry().right() + 4, area.center().y() - 12, 40, 24);
    connect(m_picker, &WheelPicker::rowPicked, this, [this](int row) { m_pickerRow = row; });
}

void recordWaterPickerView::setTitle(const QString &title)
{
    titlelabel()->setText(title);
}

void recordWaterPickerView::selectRow(int row)
{
    m_picker->setCurrentRow(row);
    m_pickerRow = m_picker->currentRow();
}

void recordWaterPickerView::sureButton()
{
    if (m_arr.isEmpty() || m_saving)
        return;
    // One save at a time: a second tap while the first is on its way would send it twice.
    m_saving = true;
    QPointer<recordWaterPickerView> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + QStringLiteral("/api/water/updateWaterInfo"), {}, true, true,
        RecordWaterLogic::updateParameters(m_arr, m_pickerRow), this,
        [self](const JXResponseModel &reply) {
            if (!self)
                return;
            self->m_saving = false;
            if (reply.code != 200) {
                SaveFailure::refused(reply);
                return;
            }
            if (self->m_block)
                self->m_block();
            if (self)
                self->closeButton();
        },
        [self](const JXResponseModel &failure) {
            if (!self)
                return;
            self->m_saving = false;
            SaveFailure::failed(failure);
        });
}
